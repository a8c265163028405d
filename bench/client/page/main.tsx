import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../../assets/styles/fonts.css';
import '../../../assets/styles/index.css';
import { formatDate, formatMoney } from '../../../client/core/format';
import { Badge, DataTable, type DataTableColumn } from '../../../client/ui/kit';
import { ThemeProvider } from '../../../client/ui/theme';
import { benchRows, type BenchRow } from './rows';

const rows = benchRows(5000);

const columns: DataTableColumn<BenchRow>[] = [
  { id: 'name', header: 'Nome', accessor: 'name' },
  { id: 'role', header: 'Ruolo', accessor: 'role' },
  { id: 'store', header: 'Sede', accessor: 'store' },
  { id: 'hours', header: 'Ore settimanali', accessor: 'hours', numeric: true, align: 'end' },
  { id: 'hired', header: 'Assunzione', accessor: 'hired', cell: (row) => formatDate(row.hired) },
  {
    id: 'status',
    header: 'Stato',
    accessor: 'status',
    cell: (row) =>
      row.status === 'active' ? (
        <Badge variant="success">Attivo</Badge>
      ) : (
        <Badge variant="warning">Sospeso</Badge>
      ),
  },
  {
    id: 'pay',
    header: 'Paga mensile',
    accessor: 'payCents',
    numeric: true,
    align: 'end',
    cell: (row) => formatMoney(row.payCents),
  },
];

const getRowId = (row: BenchRow) => row.id;

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <ThemeProvider>
        <main className="page-container">
          <DataTable rows={rows} columns={columns} getRowId={getRowId} label="Dipendenti" />
        </main>
      </ThemeProvider>
    </StrictMode>,
  );
}
