// The game's sound through an AudioWorklet. SDL's audio in the browser mixes into a
// ScriptProcessorNode, which runs on the page's thread and is deprecated (the console
// warns on every load). SDL takes the audio context it finds on Module.SDL2, so the page
// gives it one whose createScriptProcessor hands back a stand-in: SDL's mixing is called
// through the stand-in whenever the worklet has less than two blocks ahead of what it
// has played, and each block goes to the worklet's thread. Without AudioWorklet (an old
// browser, a page that is not secure) SDL makes its ScriptProcessorNode itself.
// Module.plumvaleSound says which it is and how many frames went out (the tests read it).
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  var report = (Module.plumvaleSound = { kind: 'none', played: 0, audible: 0 });
  if (!Context) return;
  var context = new Context();
  Module.SDL2 = { audioContext: context };
  var own = context.createScriptProcessor;
  if (typeof AudioWorkletNode === 'undefined' || !context.audioWorklet) {
    report.kind = 'ScriptProcessor';
    context.createScriptProcessor = function (frames, inputs, channels) {
      var node = own.call(context, frames, inputs, channels);
      node.addEventListener('audioprocess', function () { report.played += frames; });
      return node;
    };
    return;
  }
  report.kind = 'AudioWorklet';
  var ready = context.audioWorklet.addModule('sound_worklet.js');
  ready.catch(function (err) { console.warn('plumvale: no sound: ' + err); });

  context.createScriptProcessor = function (frames, inputs, channels) {
    var node = null, sent = 0, played = 0, stopped = false;
    var standIn = {
      onaudioprocess: null,
      connect: function () {},
      disconnect: function () {
        stopped = true;
        if (node) node.disconnect();
      },
    };
    function mix() {
      var block = [];
      for (var c = 0; c < channels; c++) block.push(new Float32Array(frames));
      standIn.onaudioprocess({
        outputBuffer: { numberOfChannels: channels, getChannelData: function (c) { return block[c]; } },
      });
      node.port.postMessage(block, block.map(function (b) { return b.buffer; }));
      sent += frames;
    }
    function keepAhead() {
      while (!stopped && standIn.onaudioprocess && sent - played < 2 * frames) mix();
    }
    ready.then(function () {
      if (stopped) return;
      node = new AudioWorkletNode(context, 'plumvale-sound',
                                  { numberOfInputs: 0, outputChannelCount: [channels] });
      node.port.onmessage = function (event) {
        played = report.played = event.data.played;
        report.audible = event.data.audible;
        keepAhead();
      };
      node.connect(context.destination);
      keepAhead();
    });
    return standIn;
  };
})();
