/**
 * The rule of every form of the kit: a box that refuses its own text (a date box holding
 * "31/02/2026", for one) stops the submission. The first such box shows its message and
 * takes the focus; returns whether one did. Only the boxes' own refusals count, not the
 * browser's checks (a form of the kit leaves those to the server).
 */
export function stopAtRefusedBox(form: HTMLFormElement): boolean {
  const refused = Array.from(form.elements).find(
    (element): element is HTMLInputElement =>
      element instanceof HTMLInputElement && element.validity.customError,
  );
  if (!refused) return false;
  // Fires the box's "invalid" event, on which it shows its message.
  refused.checkValidity();
  refused.focus();
  return true;
}
