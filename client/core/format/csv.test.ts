import { describe, expect, it, vi } from 'vitest';
import { buildCsv, escapeCsvCell, exportCsv } from './csv';

describe('escapeCsvCell', () => {
  it.each([
    ['plain', 'plain'],
    ['-5', "'-5"],
    ['+39 333', "'+39 333"],
    ['@SUM(A1)', "'@SUM(A1)"],
    ['\tx', "'\tx"],
    ['\rx', `"'\rx"`],
    ['a;b', '"a;b"'],
    ['line\nbreak', '"line\nbreak"'],
    ['=HYPERLINK("x")', `"'=HYPERLINK(""x"")"`],
    ['say "hi"', '"say ""hi"""'],
    [null, ''],
    [undefined, ''],
    [-5, "'-5"],
    [12.5, '12.5'],
    [true, 'true'],
  ])('%j → %j', (value, cell) => {
    expect(escapeCsvCell(value)).toBe(cell);
  });
});

describe('CSV export', () => {
  const columns = [
    { label: 'Nome', value: (row: { name: string; note?: string }) => row.name },
    { label: 'Note; varie', value: (row: { name: string; note?: string }) => row.note },
  ];
  const rows = [{ name: 'Rossi', note: 'ok' }, { name: '=1+1' }];

  it('joins cells with semicolons and lines with CR LF, without a final line break', () => {
    expect(buildCsv(columns, rows)).toBe('Nome;"Note; varie"\r\nRossi;ok\r\n\'=1+1;');
  });

  it('downloads the text with a byte-order mark under the given name', async () => {
    let saved: Blob | undefined;
    vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
      saved = blob as Blob;
      return 'blob:csv';
    });
    vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      expect(this.download).toBe('dipendenti.csv');
      expect(this.href).toBe('blob:csv');
    });
    exportCsv('dipendenti.csv', columns, rows);
    expect(click).toHaveBeenCalledTimes(1);
    expect(saved?.type).toBe('text/csv;charset=utf-8');
    const bytes = new Uint8Array(await (saved as Blob).arrayBuffer());
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(document.querySelector('a[download]')).toBeNull();
  });
});
