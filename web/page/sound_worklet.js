// The game's sound on the browser's audio thread: plays the blocks of samples the page
// mixes (SDL's mixer, on the page's thread), one array a channel, and tells the page how
// many frames it has played, so that the page mixes the next block before this one ends.
class PlumvaleSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];  // oldest first
    this.offset = 0;  // frames of the first block already played
    this.played = 0;
    this.audible = 0;  // frames with a sample away from silence, for the page's report
    this.unreported = 0;
    this.port.onmessage = (event) => this.blocks.push(event.data);
  }

  process(inputs, outputs) {
    const out = outputs[0], frames = out[0].length;
    let done = 0;
    while (done < frames && this.blocks.length) {
      const block = this.blocks[0], count = Math.min(frames - done, block[0].length - this.offset);
      for (let c = 0; c < out.length; c++)
        out[c].set(block[Math.min(c, block.length - 1)].subarray(this.offset, this.offset + count), done);
      // Every 16th frame of the first channel is enough to tell sound from silence.
      for (let i = 0; i < count; i += 16) if (Math.abs(out[0][done + i]) > 1e-4) this.audible += 16;
      done += count;
      this.offset += count;
      if (this.offset === block[0].length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    // What is missing stays silent (the outputs come zeroed).
    this.played += done;
    this.unreported += frames;
    if (this.unreported >= 1024) {
      this.unreported = 0;
      this.port.postMessage({ played: this.played, audible: this.audible });
    }
    return true;
  }
}

registerProcessor('plumvale-sound', PlumvaleSound);
