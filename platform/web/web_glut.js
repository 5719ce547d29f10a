// The browser's side of the web build's GLUT (platform/web/web_glut.cpp): the run's hold on
// the runtime, its animation frames, the canvas's size on the page, its keys, its WebGL
// context's loss and restore, the page's visibility, and the end that takes all of them away
// again. Each event goes in through callUserCallback, which takes a quit's exit for the end it
// is rather than letting it escape from the event handler as an error. The page's own controls
// send keys through Module.webglutPress, and its frame's new size through Module.webglutResize.
mergeInto(LibraryManager.library, {
  // What one run holds: the frame asked of the browser, every listener it added (to take them
  // away at its end), its WebGL context, and whether it holds the runtime.
  $webglut: {frame: 0, listeners: [], context: null, held: false, width: 0, height: 0},

  // The one way into the program from an event. A failure in the program (a trap, or an error
  // that its GL met) ends the run as the runtime's abort does, with the page told why.
  $webglutCall__deps: ['$callUserCallback', 'webglutEnd'],
  $webglutCall: function(func) {
    try {
      callUserCallback(func);
    } catch (e) {
      _webglutEnd();
      if (ABORT)
        throw e;
      abort(e && e.message ? e.message : String(e));
    }
  },

  // The end of the run: no more frames, no listener left, the WebGL context given back to the
  // browser (which then frees every GL object on it, and counts it no more among the page's
  // contexts), and the runtime let go, so that the program's exit ends it at once. Safe to
  // call twice: the page calls it too, as Module.webglutEnd, before it starts a program again.
  webglutEnd__deps: ['$webglut', '$runtimeKeepalivePop', 'webglutCancelFrame'],
  webglutEnd: function() {
    _webglutCancelFrame();
    webglut.listeners.forEach(function(l) { l.target.removeEventListener(l.type, l.handler); });
    webglut.listeners = [];
    var context = webglut.context;
    webglut.context = null;
    if (context && !context.isContextLost()) {
      var lose = context.getExtension('WEBGL_lose_context');
      if (lose)
        lose.loseContext();
    }
    if (webglut.held) {
      webglut.held = false;
      runtimeKeepalivePop();
    }
  },

  // Whole device pixels for each of the canvas's pixels, so that the overlay's bitmap text is
  // crisp at any device pixel ratio: the nearest whole number, at least 1.
  $webglutCssWidth: function(width) {
    var ratio = window.devicePixelRatio || 1;
    return width * Math.max(1, Math.round(ratio)) / ratio;
  },

  // The window's size: the drawing buffer's, and the canvas's width on the page, the height
  // following from it, so that a page whose layout narrows it keeps it square.
  webglutShowWindow__deps: ['$webglut', '$webglutCssWidth'],
  webglutShowWindow: function(width, height) {
    var canvas = Module['canvas'];
    webglut.width = width;
    webglut.height = height;
    if (canvas.width != width)
      canvas.width = width;
    if (canvas.height != height)
      canvas.height = height;
    canvas.style.width = webglutCssWidth(width) + 'px';
    canvas.style.height = 'auto';
  },

  webglutRequestFrame__deps: ['$webglut', '$webglutCall'],
  webglutRequestFrame: function() {
    if (webglut.frame)
      return;
    webglut.frame = requestAnimationFrame(function() {
      webglut.frame = 0;
      webglutCall(function() { _webglutFrame(); });
    });
  },

  webglutCancelFrame__deps: ['$webglut'],
  webglutCancelFrame: function() {
    if (webglut.frame) {
      cancelAnimationFrame(webglut.frame);
      webglut.frame = 0;
    }
  },

  // GLUT's main loop: the run holds the runtime from here to its end (webglutEnd), whatever
  // the browser does with animation frames while the page is hidden, and main unwinds.
  webglutMainLoop__deps: ['$webglut', '$runtimeKeepalivePush'],
  webglutMainLoop: function() {
    if (!webglut.held) {
      webglut.held = true;
      runtimeKeepalivePush();
    }
    throw 'unwind';
  },

  webglutListen__deps: ['$webglut', '$webglutCall', 'webglutEnd', '$webglutCssWidth'],
  webglutListen: function() {
    var canvas = Module['canvas'];
    function listen(target, type, handler) {
      target.addEventListener(type, handler);
      webglut.listeners.push({target: target, type: type, handler: handler});
    }
    webglut.context = canvas.getContext('webgl');
    // The keys that freeglut on X11 reports as special keys, by the browser's name for them;
    // the pairs are the left and the right one.
    var specials = {
      F1: 1,
      F2: 2,
      F3: 3,
      F4: 4,
      F5: 5,
      F6: 6,
      F7: 7,
      F8: 8,
      F9: 9,
      F10: 10,
      F11: 11,
      F12: 12,
      ArrowLeft: 100,
      ArrowUp: 101,
      ArrowRight: 102,
      ArrowDown: 103,
      PageUp: 104,
      PageDown: 105,
      Home: 106,
      End: 107,
      Insert: 108,
      NumLock: 0x6D,
      Clear: 0x6E,
      Shift: [0x70, 0x71],
      Control: [0x72, 0x73],
      Alt: [0x74, 0x75],
      Meta: [0x76, 0x77],
      OS: [0x76, 0x77]
    };
    // The keys whose X11 text is one control character.
    var controls = {Escape: 27, Backspace: 8, Tab: 9, Enter: 13, Delete: 127};
    // Control with a character, as the X library's text for it.
    function withControl(c) {
      if (c >= 0x40 && c < 0x80)
        return c & 0x1F;
      if (c == 0x20 || c == 0x32)
        return 0;  // space, 2
      if (c >= 0x33 && c <= 0x37)
        return c - 0x33 + 27;  // 3 to 7
      if (c == 0x38)
        return 127;  // 8
      if (c == 0x2F)
        return 31;  // /
      return c;
    }
    function glutKey(e) {
      if (e.key == 'Delete' && e.code == 'NumpadDecimal')
        return [1, 0x6F];
      var special = specials[e.key];
      if (special !== undefined) {
        return [1, typeof special == 'number' ? special : special[e.location == 2 ? 1 : 0]];
      }
      if (controls[e.key] !== undefined)
        return [0, controls[e.key]];
      if (e.key.length != 1)
        return null;
      var c = e.key.charCodeAt(0);
      if (c > 255)
        return null;
      return [0, e.ctrlKey ? withControl(c) : c];
    }
    // The keys that would scroll the page, which the demo's page must not do under its keys.
    var scrolling = {
      ' ': 1, ArrowLeft: 1, ArrowUp: 1, ArrowRight: 1, ArrowDown: 1, PageUp: 1, PageDown: 1,
      Home: 1, End: 1
    };
    // The demo still hears every key, but a chord, Tab and the function keys (reload, full
    // screen, developer tools, zoom) stay the browser's. Of the rest, only a key that the demo
    // acts on, as the page's Module.webglutActsOn(special, code) tells, or one that scrolls
    // is kept from the browser.
    function leftToBrowser(e) {
      return e.ctrlKey || e.altKey || e.metaKey || e.key == 'Tab' || /^F[0-9]+$/.test(e.key);
    }
    // Through Module, where the page's tests can watch what each key and control sends.
    function press(special, code) {
      webglutCall(function() { Module['_webglutKey'](special, code); });
    }
    Module['webglutPress'] = press;
    Module['webglutEnd'] = _webglutEnd;
    // The page's frame, in CSS pixels, that its visitor gave a new size: the window's size in
    // its own pixels, at the scale that the canvas is shown at.
    Module['webglutResize'] = function(cssWidth, cssHeight) {
      var scale = webglutCssWidth(1);
      var width = Math.max(1, Math.round(cssWidth / scale));
      var height = Math.max(1, Math.round(cssHeight / scale));
      webglutCall(function() { _webglutReshaped(width, height); });
    };
    listen(canvas, 'keydown', function(e) {
      var key = glutKey(e);
      if (!key)
        return;
      var actsOn = Module['webglutActsOn'];
      if (!leftToBrowser(e) && (scrolling[e.key] || (actsOn && actsOn(key[0], key[1]))))
        e.preventDefault();
      press(key[0], key[1]);
    });
    // Without a handler that prevents the default the browser never restores a lost context.
    listen(canvas, 'webglcontextlost', function(e) {
      e.preventDefault();
      webglutCall(function() { _webglutContextLost(); });
    });
    listen(canvas, 'webglcontextrestored', function() {
      webglutCall(function() { _webglutContextRestored(); });
    });
    listen(document, 'visibilitychange', function() {
      webglutCall(function() { _webglutVisibility(document.hidden ? 1 : 0); });
    });
    // A zoom, or the window moved to another screen, changes the device pixel ratio: the canvas
    // is shown anew at the whole scale nearest to it. A query matches one ratio, so each change
    // moves the listener to the query of the new one.
    var ratio = {target: null, type: 'change', handler: function() {
      ratio.target.removeEventListener('change', ratio.handler);
      watchRatio();
      if (webglut.width > 0)
        canvas.style.width = webglutCssWidth(webglut.width) + 'px';
    }};
    function watchRatio() {
      ratio.target = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      ratio.target.addEventListener('change', ratio.handler);
    }
    watchRatio();
    webglut.listeners.push(ratio);
  }
});
