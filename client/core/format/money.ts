const LOCALE = 'it-IT';
const DEFAULT_CURRENCY = 'EUR';

function createFormatter(currency: string): Intl.NumberFormat {
  // it-IT groups thousands only from five digits by default; amounts group always.
  return new Intl.NumberFormat(LOCALE, {
    style: 'currency',
    currency,
    maximumFractionDigits: 2,
    useGrouping: 'always',
  });
}

let currentCurrency = DEFAULT_CURRENCY;
const formatters = new Map<string, Intl.NumberFormat>([
  [DEFAULT_CURRENCY, createFormatter(DEFAULT_CURRENCY)],
]);

/**
 * Sets the currency of every amount shown from now on: a three-letter code in any
 * case and with surrounding spaces, anything else falls back to euros.
 */
export function setCurrency(code?: string | null): void {
  const normalised = (code ?? DEFAULT_CURRENCY).trim().toUpperCase();
  currentCurrency = /^[A-Z]{3}$/.test(normalised) ? normalised : DEFAULT_CURRENCY;
}

export function getCurrency(): string {
  return currentCurrency;
}

function formatterFor(currency: string): Intl.NumberFormat {
  let formatter = formatters.get(currency);
  if (!formatter) {
    try {
      formatter = createFormatter(currency);
    } catch {
      // A well-formed code the locale data rejects is shown in euros.
      formatter = formatters.get(DEFAULT_CURRENCY) ?? createFormatter(DEFAULT_CURRENCY);
    }
    formatters.set(currency, formatter);
  }
  return formatter;
}

/** Integer cents as Italian money in the current currency: 123456 → "1.234,56 €". */
export function formatMoney(cents: number): string {
  return formatterFor(currentCurrency).format(cents / 100);
}

/** The symbol amounts of a currency are shown with: "€" for EUR, "CHF" for Swiss francs. */
export function currencySymbol(currency: string = currentCurrency): string {
  const parts = formatterFor(currency).formatToParts(0);
  return parts.find((part) => part.type === 'currency')?.value ?? currency;
}

/**
 * A fixed label that ends in "(€)" with the symbol of the current currency instead:
 * "Gettone per turno (€)" reads "Gettone per turno (CHF)" for a company in Swiss francs.
 */
export function withCurrencySymbol(label: string, currency: string = currentCurrency): string {
  return label.endsWith('(€)') ? `${label.slice(0, -3)}(${currencySymbol(currency)})` : label;
}
