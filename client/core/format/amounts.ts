export const INVALID_AMOUNT_MESSAGE = 'Importo non valido.';

function readDecimal(text: string): number {
  return Number(text.replace(',', '.'));
}

/**
 * The rule of every amount field: the first comma is the decimal mark, the result is
 * rounded to whole cents (halves up). Text that is not a number gives 0, so
 * "12,5" → 1250 and "12.345,67" → 0 (thousands separators are not accepted).
 */
export function parseDecimalToCents(text: string): number {
  const value = readDecimal(text);
  return Number.isFinite(value) ? Math.round(value * 100) : 0;
}

/** A plain decimal number with an optional sign and one decimal mark (comma or dot). */
const DECIMAL = /^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)\s*$/;

/**
 * A dot followed by exactly three digits and no comma ("1.500", "12.000"): a thousands
 * separator or three decimals, no one can tell which.
 */
const AMBIGUOUS_DOT = /^\s*[+-]?\d+\.\d{3}\s*$/;

export type OptionalAmount =
  | { kind: 'empty'; cents: null }
  | { kind: 'valid'; cents: number }
  | { kind: 'invalid'; error: typeof INVALID_AMOUNT_MESSAGE };

/**
 * Reads an amount field that may stay empty. Empty text is "no value" (null); text
 * that is not a plain decimal number is invalid and must not be sent, so "1.500,00"
 * never silently becomes 0 or null and "1.500" never becomes 1,50.
 */
export function parseOptionalAmount(text: string | null | undefined): OptionalAmount {
  const value = text ?? '';
  if (value.trim() === '') return { kind: 'empty', cents: null };
  if (!DECIMAL.test(value) || AMBIGUOUS_DOT.test(value)) {
    return { kind: 'invalid', error: INVALID_AMOUNT_MESSAGE };
  }
  return { kind: 'valid', cents: parseDecimalToCents(value) };
}

/** Cents as the text an amount field is filled with: 150000 → "1500,00", null → "". */
export function centsToAmountText(cents: number | null | undefined): string {
  if (cents === null || cents === undefined || !Number.isFinite(cents)) return '';
  return (cents / 100).toFixed(2).replace('.', ',');
}
