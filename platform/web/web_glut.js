// The canvas's keys, its WebGL context's loss and restore, and the page's visibility, for the web
// build's GLUT (platform/web/web_glut.cpp). Each event goes in through callUserCallback, which takes a
// quit's exit for the end it is rather than letting it escape from the event handler as an
// error. The page's own controls send keys through Module.webglutPress.
mergeInto(LibraryManager.library, {
  webglutListen__deps: ['$callUserCallback', '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  webglutListen: function() {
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
      callUserCallback(function() { Module['_webglutKey'](special, code); });
    }
    Module['webglutPress'] = press;
    var canvas = Module['canvas'];
    canvas.addEventListener('keydown', function(e) {
      var key = glutKey(e);
      if (!key)
        return;
      var actsOn = Module['webglutActsOn'];
      if (!leftToBrowser(e) && (scrolling[e.key] || (actsOn && actsOn(key[0], key[1]))))
        e.preventDefault();
      press(key[0], key[1]);
    });
    // Without a handler that prevents the default the browser never restores a lost context.
    // While it is lost the loop stops, and the runtime, which would end with no loop running,
    // is held.
    canvas.addEventListener('webglcontextlost', function(e) {
      e.preventDefault();
      runtimeKeepalivePush();
      callUserCallback(function() { _webglutContextLost(); });
    });
    canvas.addEventListener('webglcontextrestored', function() {
      callUserCallback(function() { _webglutContextRestored(); });
      runtimeKeepalivePop();
    });
    function onVisibility() {
      callUserCallback(function() { _webglutVisibility(document.hidden ? 1 : 0); });
    }
    document.addEventListener('visibilitychange', onVisibility);
    // The document outlives the program, which the page may start again.
    __ATEXIT__.push(function() { document.removeEventListener('visibilitychange', onVisibility); });
  }
});
