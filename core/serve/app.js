// The household pages work without this script; it saves ticks without a reload, scales on choosing
// a factor, and in cook mode turns the steps by swiping and keeps the screen awake.
'use strict';
document.documentElement.classList.add('scripted');

document.addEventListener('DOMContentLoaded', () => {
  document.body.classList.add('scripted');

  const factor = document.getElementById('factor');
  if (factor) factor.addEventListener('change', () => factor.form.submit());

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

  const cook = document.getElementById('cook');
  if (!cook) return;
  const go = (id) => { const link = document.getElementById(id); if (link) window.location.href = link.href; };
  let startX = null, startY = null;
  cook.addEventListener('touchstart', (e) => { startX = e.touches[0].clientX; startY = e.touches[0].clientY; }, { passive: true });
  cook.addEventListener('touchend', (e) => {
    if (startX === null) return;
    const dx = e.changedTouches[0].clientX - startX, dy = e.changedTouches[0].clientY - startY;
    startX = null;
    if (Math.abs(dx) > 60 && Math.abs(dx) > 2 * Math.abs(dy)) go(dx < 0 ? 'next' : 'previous');
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'ArrowRight') go('next');
    if (e.key === 'ArrowLeft') go('previous');
  });
  document.getElementById('step').addEventListener('click', () => go('next'));

  // The screen stays on while the cook reads; the lock ends with the page and is taken again
  // when the page comes back into view.
  let lock = null;
  const keepAwake = async () => {
    if (!('wakeLock' in navigator) || document.visibilityState !== 'visible') return;
    try { lock = await navigator.wakeLock.request('screen'); } catch (e) { lock = null; }
  };
  document.addEventListener('visibilitychange', keepAwake);
  keepAwake();
});
