// Added to the built page for the benchmark only: reports when the page
// first painted content, as an epoch time in milliseconds, to the benchmark's
// server. Loaded before every other script so no paint is missed.
(() => {
  const endpoint = 'REPORT_ORIGIN/__bench/paint';
  let sent = false;
  const send = (name, startTime) => {
    if (sent) return;
    sent = true;
    fetch(endpoint, {
      method: 'POST',
      mode: 'no-cors',
      body: JSON.stringify({ name, at: performance.timeOrigin + startTime }),
    });
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'first-contentful-paint') send(entry.name, entry.startTime);
    }
  }).observe({ type: 'paint', buffered: true });
})();
