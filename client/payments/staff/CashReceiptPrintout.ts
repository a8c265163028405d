import { formatMoney } from '../../core/format';
import { paymentTypeWizardLabel, type ReceiptLine } from '../shared';

const ENTITIES: Record<string, string> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

/** Text safe inside HTML markup and attribute values. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => ENTITIES[char] ?? char);
}

export interface CashReceipt {
  lines: ReceiptLine[];
  totalCents: number;
  message: string;
}

const STYLE = `
body { font-family: Arial, sans-serif; margin: 0; padding: 32px; color: #111; }
h1 { font-size: 20px; margin: 0 0 6px; }
.sub { color: #555; font-size: 13px; margin: 0 0 20px; }
table { width: 100%; border-collapse: collapse; }
th, td { font-size: 13px; padding: 8px; border-bottom: 1px solid #ddd; text-align: left; }
th { background: #f4f4f7; }
.amount { text-align: right; }
.total { font-size: 17px; font-weight: bold; text-align: right; margin-top: 18px; }
.signature { margin-top: 60px; font-size: 13px; }
`;

/** The printable receipt of cash payments; every text taken from data is escaped. */
export function receiptDocument(month: string, issuedAt: string, receipt: CashReceipt): string {
  const rows = receipt.lines
    .map(
      (line) =>
        `<tr><td>${escapeHtml(line.employeeName)}</td><td>${escapeHtml(
          paymentTypeWizardLabel(line.paymentType),
        )}</td><td>${escapeHtml(line.reference ?? '')}</td><td class="amount">${escapeHtml(
          formatMoney(line.amountCents),
        )}</td></tr>`,
    )
    .join('');
  return `<!doctype html>
<html lang="it">
<head>
<meta charset="utf-8">
<title>Ricevuta pagamento cash</title>
<style>${STYLE}</style>
</head>
<body>
<h1>Ricevuta pagamento dipendenti - cash</h1>
<p class="sub">Competenza ${escapeHtml(month)} - emessa il ${escapeHtml(issuedAt)}</p>
<table>
<thead><tr><th>Dipendente</th><th>Tipo</th><th>Riferimento</th><th class="amount">Importo</th></tr></thead>
<tbody>${rows}</tbody>
</table>
<p class="total">Totale: ${escapeHtml(formatMoney(receipt.totalCents))}</p>
<p class="signature">Firma responsabile: ${'_'.repeat(28)}</p>
</body>
</html>`;
}

/** "13/12/2026, 21:05:09": the date and time as the Italian locale writes them. */
export function issuedAtText(now: Date): string {
  return now.toLocaleString('it-IT');
}

/**
 * "Stampa ricevuta": the receipt in a window of its own, then the print dialog. When
 * no window can be opened, nothing happens.
 */
export function printCashReceipt(month: string, receipt: CashReceipt, now = new Date()): void {
  const printout = window.open('', '_blank', 'width=820,height=900');
  if (!printout) return;
  const page = new DOMParser().parseFromString(
    receiptDocument(month, issuedAtText(now), receipt),
    'text/html',
  );
  const target = printout.document;
  target.replaceChild(target.importNode(page.documentElement, true), target.documentElement);
  printout.focus();
  printout.print();
}
