export { formatMoney, setCurrency, getCurrency, currencySymbol, withCurrencySymbol } from './money';
export {
  formatDate,
  formatDateTime,
  formatShortDateTime,
  formatMonthYear,
  formatMonthShort,
  formatDayHeader,
  toDate,
  toIsoDate,
  toIsoMonth,
  todayIsoDate,
  toTimeOfDay,
  isoToDmy,
  dmyToIso,
  maskDmy,
  type DateInput,
} from './dates';
export {
  parseDecimalToCents,
  parseOptionalAmount,
  centsToAmountText,
  INVALID_AMOUNT_MESSAGE,
  type OptionalAmount,
} from './amounts';
export { maskTime, parseTime, stepTime, timePartAt, type TimePart } from './times';
export { buildCsv, escapeCsvCell, exportCsv, type CsvColumn, type CsvValue } from './csv';
export { saveFile } from './saveFile';
