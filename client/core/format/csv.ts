import { saveFile } from './saveFile';

export type CsvValue = string | number | boolean | null | undefined;

export interface CsvColumn<Row> {
  label: string;
  value: (row: Row) => CsvValue;
}

const FORMULA_START = /^[=+\-@\t\r]/;
const NEEDS_QUOTES = /[";\n\r]/;

/**
 * One CSV cell: text that a spreadsheet would run as a formula gets an apostrophe in
 * front; text holding a quote, semicolon or line break is quoted with quotes doubled.
 */
export function escapeCsvCell(value: CsvValue): string {
  let text = value === null || value === undefined ? '' : String(value);
  if (FORMULA_START.test(text)) text = `'${text}`;
  if (NEEDS_QUOTES.test(text)) text = `"${text.replace(/"/g, '""')}"`;
  return text;
}

/** The CSV text: a header line, one line per row, ";" between cells, CR LF between lines. */
export function buildCsv<Row>(columns: readonly CsvColumn<Row>[], rows: readonly Row[]): string {
  const lines = [columns.map((column) => escapeCsvCell(column.label))];
  for (const row of rows) lines.push(columns.map((column) => escapeCsvCell(column.value(row))));
  return lines.map((cells) => cells.join(';')).join('\r\n');
}

/** Downloads the rows as a spreadsheet-friendly CSV file (with a byte-order mark). */
export function exportCsv<Row>(
  fileName: string,
  columns: readonly CsvColumn<Row>[],
  rows: readonly Row[],
): void {
  const blob = new Blob([`\uFEFF${buildCsv(columns, rows)}`], { type: 'text/csv;charset=utf-8' });
  saveFile(blob, fileName);
}
