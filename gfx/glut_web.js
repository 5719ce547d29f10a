// The canvas's keys and the page's visibility, for the web build's GLUT (gfx/glut_web.cpp). Each
// event goes in through callUserCallback, which takes a quit's exit for the end it is rather
// than letting it escape from the event handler as an error.
mergeInto(LibraryManager.library, {
  webglutListen__deps: ['$callUserCallback'],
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
    Module['canvas'].addEventListener('keydown', function(e) {
      var key = glutKey(e);
      if (!key)
        return;
      e.preventDefault();
      callUserCallback(function() { _webglutKey(key[0], key[1]); });
    });
    document.addEventListener('visibilitychange', function() {
      callUserCallback(function() { _webglutVisibility(document.hidden ? 1 : 0); });
    });
  }
});
