import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  escapeHtml,
  printCashReceipt,
  receiptDocument,
  type CashReceipt,
} from './CashReceiptPrintout';

const receipt: CashReceipt = {
  lines: [
    {
      employeeId: 'e1',
      employeeName: "<b>Anna</b> D'Amico",
      paymentType: 'salary',
      reference: 'R&D "marzo"',
      amountCents: 123450,
    },
    {
      employeeId: 'e2',
      employeeName: 'Luca',
      paymentType: 'mystery<i>',
      reference: null,
      amountCents: 500,
    },
  ],
  totalCents: 123950,
  message: '',
};

afterEach(() => {
  vi.restoreAllMocks();
});

describe('cash receipt printout', () => {
  it.each([
    ['<b>x</b>', '&lt;b&gt;x&lt;/b&gt;'],
    ["D'Amico", 'D&#39;Amico'],
    ['a & "b"', 'a &amp; &quot;b&quot;'],
  ])('escapes %s', (text, escaped) => {
    expect(escapeHtml(text)).toBe(escaped);
  });

  it('writes every text from data as text, never as markup', () => {
    const html = receiptDocument('2026-03<script>', '13/12/2026, 10:00:00', receipt);
    const doc = new DOMParser().parseFromString(html, 'text/html');
    expect(doc.querySelector('b, i, script')).toBeNull();
    expect(doc.title).toBe('Ricevuta pagamento cash');
    expect(doc.documentElement.lang).toBe('it');
    expect(doc.querySelector('h1')?.textContent).toBe('Ricevuta pagamento dipendenti - cash');
    expect(doc.querySelector('.sub')?.textContent).toBe(
      'Competenza 2026-03<script> - emessa il 13/12/2026, 10:00:00',
    );
    const cells = [...doc.querySelectorAll('tbody tr')].map((row) =>
      [...row.querySelectorAll('td')].map((cell) => cell.textContent),
    );
    expect(cells).toEqual([
      ["<b>Anna</b> D'Amico", 'Busta paga / stipendio', 'R&D "marzo"', '1.234,50\u00a0€'],
      ['Luca', 'mystery<i>', '', '5,00\u00a0€'],
    ]);
    expect(doc.querySelector('.total')?.textContent).toBe('Totale: 1.239,50\u00a0€');
    expect(doc.querySelector('.signature')?.textContent).toBe(
      `Firma responsabile: ${'_'.repeat(28)}`,
    );
  });

  it('opens an 820 × 900 window with the receipt and prints it', () => {
    const printout = document.implementation.createHTMLDocument('');
    const print = vi.fn();
    const open = vi
      .spyOn(window, 'open')
      .mockReturnValue({ document: printout, focus: vi.fn(), print } as unknown as Window);
    printCashReceipt('2026-03', receipt);
    expect(open).toHaveBeenCalledWith('', '_blank', 'width=820,height=900');
    expect(printout.querySelector('td')?.textContent).toBe("<b>Anna</b> D'Amico");
    expect(printout.querySelector('b')).toBeNull();
    expect(print).toHaveBeenCalledOnce();
  });

  it('does nothing when no window opens', () => {
    vi.spyOn(window, 'open').mockReturnValue(null);
    expect(() => {
      printCashReceipt('2026-03', receipt);
    }).not.toThrow();
  });
});
