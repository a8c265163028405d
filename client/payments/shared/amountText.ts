/**
 * The two forms an amount is written back into an amount field: two decimals with a
 * decimal comma (the staff payment wizard) or with a point (the payroll desk's shift
 * rules). The amount rule reads both.
 */
export function centsToCommaText(cents: number): string {
  return (cents / 100).toFixed(2).replace('.', ',');
}

export function centsToPointText(cents: number): string {
  return (cents / 100).toFixed(2);
}
