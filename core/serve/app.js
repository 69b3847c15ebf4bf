// The household pages work without this script; it saves ticks without a reload, scales on choosing
// a factor, keeps the measures chosen on this device, and in cook mode turns the steps by swiping and
// keeps the screen awake.
'use strict';
document.documentElement.classList.add('scripted');

// The measures chosen last on this device come back on a recipe opened without a choice in its
// address (from the list of recipes, after a restart of the browser).
const measuresKept = {
  get: () => { try { return localStorage.getItem('measures'); } catch (e) { return null; } },
  set: (value) => { try { localStorage.setItem('measures', value); } catch (e) { /* private mode */ } },
};
(() => {
  const address = new URL(location.href);
  const kept = measuresKept.get();
  if ((address.pathname !== '/recipe' && address.pathname !== '/cook') || !kept ||
      kept === 'as-written' || address.searchParams.has('measures')) return;
  address.searchParams.set('measures', kept);
  location.replace(address.href);
})();

// What the page's own controls do; run again for the part of a page that cook mode fetches in.
const setUpPage = () => {
  document.body.classList.add('scripted');

  const factor = document.getElementById('factor');
  if (factor) factor.addEventListener('change', () => factor.form.submit());
  const measures = document.getElementById('measures');
  if (measures) {
    measures.addEventListener('change', () => {
      measuresKept.set(measures.value);
      measures.form.submit();
    });
  }

  for (const box of document.querySelectorAll('input.tick')) {
    box.addEventListener('change', async () => {
      const form = box.form;
      const body = new URLSearchParams(new FormData(form));
      body.set('ticked', box.checked ? '1' : '0');
      box.disabled = true;
      try {
        const answer = await fetch(form.action, { method: 'POST', body, redirect: 'manual', credentials: 'same-origin' });
        if (answer.type !== 'opaqueredirect' && !answer.ok) throw new Error(String(answer.status));
        form.elements.ticked.value = box.checked ? '0' : '1';
      } catch (e) {
        box.checked = !box.checked;
      } finally {
        box.disabled = false;
      }
    });
  }
};
document.addEventListener('DOMContentLoaded', setUpPage);

// ---- Cook mode: the screen stays on, the steps turn within one page ----

// Keeps the screen on: by the Screen Wake Lock API where the browser offers it, else by playing a
// short grey video of the server's, muted and looping, as a playing video keeps a phone awake. A
// browser without a secure context (plain HTTP on the home network) has no wake lock, and lets a
// video play only once a tap started it, so keep() is called from the tap on "Cook mode".
const screenKeeper = (() => {
  let wanted = false, lock = null, video = null, trying = null;

  const holding = () => (lock !== null && !lock.released) || (video !== null && !video.paused);
  const tell = (kept) => {
    const note = document.getElementById('awake-note');
    if (note) note.classList.toggle('shown', !kept);
  };
  const lockScreen = async () => {
    try {
      lock = await navigator.wakeLock.request('screen');
      return true;
    } catch (e) {
      lock = null;
      return false;
    }
  };
  // play() must be called before anything is awaited, while the tap still counts.
  const playVideo = () => {
    if (!video) {
      video = document.createElement('video');
      video.className = 'awake';
      video.muted = video.loop = video.playsInline = true;
      video.setAttribute('muted', '');
      video.setAttribute('playsinline', '');
      video.setAttribute('aria-hidden', 'true');
      video.src = '/awake.mp4';
      document.body.append(video);
    }
    return video.play().then(() => true, () => false);
  };
  const stopVideo = () => {
    if (!video) return;
    video.pause();
    video.remove();
    video = null;
  };
  const release = () => {
    wanted = false;
    if (lock) lock.release().catch(() => {});
    lock = null;
    stopVideo();
  };

  const attempt = async () => {
    let kept = 'wakeLock' in navigator ? await lockScreen() : await playVideo();
    if (!kept && !lock && 'wakeLock' in navigator) kept = await playVideo();
    if (!wanted) return release();
    tell(kept);
    // Without a tap a browser may refuse the video; the next tap on the page starts it.
    if (!kept) document.addEventListener('click', () => { if (wanted) keep(); }, { once: true });
  };
  const keep = () => {
    wanted = true;
    if (holding()) return tell(true);
    if (!trying) trying = attempt().finally(() => { trying = null; });
    return trying;
  };
  // A wake lock ends when the page is hidden, and a hidden page's video may be paused: both are
  // taken up again when the page is back.
  document.addEventListener('visibilitychange', () => {
    if (wanted && document.visibilityState === 'visible') keep();
  });
  return { keep, release };
})();

// Entering cook mode, turning its steps and leaving it fetch the next page's main part into this
// page instead of loading it, so that the video the tap started plays on until cook mode ends.
const cookMode = (() => {
  const inCookMode = () => !!document.getElementById('cook');
  const takesPart = (link) => link.origin === location.origin &&
    (link.pathname === '/cook' || (link.pathname === '/recipe' && inCookMode()));

  const show = async (address, remember) => {
    let page = null;
    try {
      const answer = await fetch(address, { credentials: 'same-origin' });
      if (answer.ok) page = new DOMParser().parseFromString(await answer.text(), 'text/html');
    } catch (e) {
      page = null;
    }
    const main = page && page.querySelector('main');
    if (!main) {
      window.location.href = address; // the browser shows what went wrong
      return;
    }
    document.querySelector('main').replaceWith(document.adoptNode(main));
    document.title = page.title;
    if (remember) history.pushState({ cook: true }, '', address);
    window.scrollTo(0, 0);
    setUpPage();
    enter();
  };

  // What cook mode's own page does: swipes and arrow keys turn the steps, a tap on the step goes on.
  const go = (id) => { const link = document.getElementById(id); if (link) link.click(); };
  const enter = () => {
    const cook = document.getElementById('cook');
    if (!cook) {
      screenKeeper.release();
      return;
    }
    screenKeeper.keep();
    let startX = null, startY = null;
    cook.addEventListener('touchstart', (e) => { startX = e.touches[0].clientX; startY = e.touches[0].clientY; }, { passive: true });
    cook.addEventListener('touchend', (e) => {
      if (startX === null) return;
      const dx = e.changedTouches[0].clientX - startX, dy = e.changedTouches[0].clientY - startY;
      startX = null;
      if (Math.abs(dx) > 60 && Math.abs(dx) > 2 * Math.abs(dy)) go(dx < 0 ? 'next' : 'previous');
    });
    document.getElementById('step').addEventListener('click', () => go('next'));
  };

  document.addEventListener('click', (e) => {
    const link = e.target.closest && e.target.closest('a[href]');
    if (!link || e.defaultPrevented || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return;
    if (!takesPart(link)) return;
    e.preventDefault();
    if (link.pathname === '/cook') screenKeeper.keep(); // within the tap
    show(link.href, true);
  });
  document.addEventListener('keydown', (e) => {
    if (!inCookMode()) return;
    if (e.key === 'ArrowRight') go('next');
    if (e.key === 'ArrowLeft') go('previous');
  });
  window.addEventListener('popstate', () => {
    if (location.pathname === '/cook' || location.pathname === '/recipe') show(location.href, false);
    else window.location.reload();
  });
  return { enter };
})();
document.addEventListener('DOMContentLoaded', cookMode.enter);
