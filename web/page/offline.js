// Has the browser keep the page's files for playing with no network (service-worker.js
// keeps them and brings a new build's); a browser without service workers, or one that
// refuses them, plays as before.
if ('serviceWorker' in navigator) {
  const container = navigator.serviceWorker;
  container.register(new URL('service-worker.js', import.meta.url), { updateViaCache: 'none' })
    .catch((error) => console.warn(`The page is not kept for playing offline: ${error.message}`));
  // A page from the cache looks for a new build at once, not a moment later as the browser
  // would; with no network there is none to find.
  if (container.controller) container.getRegistration().then((registration) => registration?.update()).catch(() => {});
}
