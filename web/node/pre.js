// The headless runner under node: the real file system and the fonts that
// FONTCONFIG_FILE names (the desktop's by default), so that a script gives what the
// native build gives.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.FONTCONFIG_FILE = process.env.FONTCONFIG_FILE || '/etc/fonts/fonts.conf';
});
