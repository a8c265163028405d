// Applies the stored theme before the first paint so the page never flashes
// the wrong colours. "light" and "dark" are explicit choices; anything else
// (missing, "system", garbage, or a storage that throws) follows the system.
(function () {
  var theme = 'light';
  var stored = null;
  try {
    stored = window.localStorage.getItem('mirtel-theme');
  } catch (e) {
    stored = null;
  }
  if (stored === 'light' || stored === 'dark') {
    theme = stored;
  } else {
    try {
      if (window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)').matches) {
        theme = 'dark';
      }
    } catch (e) {
      theme = 'light';
    }
  }
  document.documentElement.setAttribute('data-theme', theme);
  document.documentElement.style.colorScheme = theme;
})();
