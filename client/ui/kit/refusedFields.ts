type Checkable = Element & {
  validity: ValidityState;
  checkValidity: () => boolean;
  focus: () => void;
};

const isCheckable = (element: Element): element is Checkable =>
  'validity' in element && 'checkValidity' in element;

/**
 * Finds the first control of a form that holds text it cannot pass on (a kit field
 * sets a custom validity message for it), lets it show its message and moves focus to
 * it. Returns true when there was one: the form must not be sent. Other browser
 * checks (required, min, type) are left to the server, like the rest of the form.
 */
export function stopAtRefusedField(form: HTMLFormElement): boolean {
  const refused = Array.from(form.elements).find(
    (element) => isCheckable(element) && element.validity.customError,
  );
  if (!refused || !isCheckable(refused)) return false;
  // Fires "invalid" on the control, which shows the field's message.
  refused.checkValidity();
  refused.focus();
  return true;
}
