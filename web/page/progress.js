// The loading card's bar, over the download and the start-up, up to the first picture.
// The wasm and the data file are most of the wait: the bar follows their bytes as they
// come (the build writes the wasm's size into the page; the data file's loader says its
// own), then the start-up's steps, and the card goes when the game's first picture is up.
(function () {
  var card = document.getElementById('loading');
  if (!card) return;
  var fill = card.querySelector('.fill'), step = card.querySelector('.step');
  var DOWNLOAD = 0.9;  // of the bar; the rest is the start-up
  var got = { wasm: 0, data: 0 }, size = { wasm: Number(Module.plumvaleWasmBytes) || 0, data: 0 };
  var shown = 0;

  function show(fraction, words) {
    shown = Math.max(shown, Math.min(1, fraction));
    fill.style.width = (shown * 100).toFixed(1) + '%';
    card.setAttribute('aria-valuenow', String(Math.round(shown * 100)));
    if (words) step.textContent = words;
  }
  function downloaded() {
    var total = size.wasm + size.data;
    if (total > 0) show((DOWNLOAD * (got.wasm + got.data)) / total);
  }

  // The data file's loader reports "Downloading data... (loaded/total)"; the runtime
  // says "Running..." once everything has come and been unpacked.
  Module.setStatus = function (text) {
    var bytes = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (bytes) {
      got.data = Number(bytes[1]);
      size.data = Number(bytes[2]);
      downloaded();
    } else if (/^Running/.test(text || '')) {
      show(DOWNLOAD + 0.05, 'Opening the door\u2026');
    }
  };

  // The wasm compiled while it downloads, its bytes counted on the way.
  Module.instantiateWasm = function (imports, receive) {
    fetch('index.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('index.wasm: ' + response.status);
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, to) {
          got.wasm += chunk.byteLength;
          downloaded();
          to.enqueue(chunk);
        },
      }));
      var wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      return WebAssembly.instantiateStreaming(wasm, imports);
    }).then(function (result) {
      size.wasm = got.wasm;
      downloaded();
      receive(result.instance, result.module);
    }).catch(function (err) {
      step.textContent = 'The game could not load. Please reload the page.';
      console.error('plumvale: cannot load the game: ' + err);
    });
    return {};  // the exports come through receive
  };

  Module.plumvaleFirstPicture = function () {
    show(1);
    card.classList.add('done');
    setTimeout(function () { card.remove(); }, 400);
  };
})();
