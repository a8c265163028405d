import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mockMatchMedia } from '../../../test/matchMedia';
import { Button } from '../Button';
import { MARK_MS, type MarkedItem } from '../windowed';
import { DataTable, type DataTableColumn } from '.';

interface Person {
  id: string;
  name: string;
  store: string;
  hours: number;
  hired: Date;
  tags: string[];
}

const people: Person[] = [
  {
    id: 'p1',
    name: 'Rossi Anna',
    store: 'Sede 10',
    hours: 30,
    hired: new Date(2024, 0, 5),
    tags: ['bar'],
  },
  {
    id: 'p2',
    name: 'bianchi Luca',
    store: 'Sede 2',
    hours: 40,
    hired: new Date(2021, 6, 1),
    tags: ['cucina'],
  },
  {
    id: 'p3',
    name: 'Verdi Marco',
    store: 'Sede 2',
    hours: 20,
    hired: new Date(2023, 2, 9),
    tags: ['sala'],
  },
  {
    id: 'p4',
    name: 'Esposito Sara',
    store: 'Sede 1',
    hours: 40,
    hired: new Date(2022, 10, 20),
    tags: [],
  },
];

const nameColumn: DataTableColumn<Person> = { id: 'name', header: 'Nome', accessor: 'name' };
const actionsColumn: DataTableColumn<Person> = {
  id: 'actions',
  header: <span>Azioni</span>,
  cell: () => <Button size="sm">Apri</Button>,
  enableHiding: false,
};

const columns: DataTableColumn<Person>[] = [
  nameColumn,
  { id: 'store', header: 'Sede', accessor: 'store' },
  { id: 'hours', header: 'Ore', accessor: 'hours', numeric: true },
  { id: 'hired', header: 'Assunzione', accessor: 'hired' },
  {
    id: 'tags',
    header: 'Reparti',
    accessor: (person) => person.tags,
    cell: (person) => person.tags.join(', '),
  },
  actionsColumn,
];

const getRowId = (person: Person) => person.id;

function names(): string[] {
  return screen
    .getAllByRole('row')
    .slice(1)
    .map((row) => within(row).queryAllByRole('cell')[1]?.textContent ?? '');
}

function header(name: string) {
  return screen.getByRole('columnheader', { name: new RegExp(`^${name}`) });
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('DataTable search', () => {
  it.each([
    ['ROSSI', ['Rossi Anna']],
    ['sede 2', ['bianchi Luca', 'Verdi Marco']],
    ['40', ['bianchi Luca', 'Esposito Sara']],
    ['cucina', []],
    ['2024', []],
    ['  ', ['Rossi Anna', 'bianchi Luca', 'Verdi Marco', 'Esposito Sara']],
  ])('%j keeps %j (text and number columns only)', async (typed, expected) => {
    const user = userEvent.setup();
    render(<DataTable rows={people} columns={columns} getRowId={getRowId} />);
    await user.type(screen.getByRole('searchbox', { name: 'Cerca…' }), typed);
    if (expected.length === 0) {
      expect(screen.getByText('Nessun risultato')).toBeInTheDocument();
      expect(screen.getByText('Prova a modificare la ricerca o i filtri.')).toBeInTheDocument();
    } else {
      expect(names()).toEqual(expected);
    }
    expect(screen.getByText(/record · clicca/)).toHaveTextContent(
      `${expected.length} record · clicca sulle intestazioni per ordinare · usa "Colonne" per configurare la vista`,
    );
  });

  it('clears the search with its clear button', async () => {
    const user = userEvent.setup();
    render(
      <DataTable
        rows={people}
        columns={columns}
        getRowId={getRowId}
        searchPlaceholder="Cerca dipendente…"
      />,
    );
    const search = screen.getByRole('searchbox', { name: 'Cerca dipendente…' });
    expect(screen.queryByRole('button', { name: 'Cancella ricerca' })).toBeNull();
    await user.type(search, 'verdi');
    expect(names()).toEqual(['Verdi Marco']);
    await user.click(screen.getByRole('button', { name: 'Cancella ricerca' }));
    expect(search).toHaveValue('');
    expect(search).toHaveFocus();
    expect(names()).toHaveLength(4);
  });

  it('starts the footer with the total count when given', () => {
    render(
      <DataTable
        rows={people}
        columns={columns}
        getRowId={getRowId}
        totalCount={250}
        showSearch={false}
      />,
    );
    expect(screen.getByText(/record · clicca/).textContent).toMatch(/^250 record · /);
    expect(screen.queryByRole('searchbox')).toBeNull();
  });
});

describe('DataTable sorting', () => {
  it('cycles text columns ascending, descending, none, ordering digit runs as numbers', async () => {
    const user = userEvent.setup();
    render(<DataTable rows={people} columns={columns} getRowId={getRowId} />);
    const sort = within(header('Nome')).getByRole('button');
    expect(header('Nome')).toHaveAttribute('aria-sort', 'none');
    await user.click(sort);
    expect(header('Nome')).toHaveAttribute('aria-sort', 'ascending');
    expect(names()).toEqual(['bianchi Luca', 'Esposito Sara', 'Rossi Anna', 'Verdi Marco']);
    await user.click(sort);
    expect(header('Nome')).toHaveAttribute('aria-sort', 'descending');
    expect(names()).toEqual(['Verdi Marco', 'Rossi Anna', 'Esposito Sara', 'bianchi Luca']);
    await user.click(sort);
    expect(header('Nome')).toHaveAttribute('aria-sort', 'none');
    expect(names()).toEqual(['Rossi Anna', 'bianchi Luca', 'Verdi Marco', 'Esposito Sara']);

    await user.click(within(header('Sede')).getByRole('button'));
    expect(names()).toEqual(['Esposito Sara', 'bianchi Luca', 'Verdi Marco', 'Rossi Anna']);
  });

  it.each([
    ['Ore', ['bianchi Luca', 'Esposito Sara', 'Rossi Anna', 'Verdi Marco']],
    ['Assunzione', ['Rossi Anna', 'Verdi Marco', 'Esposito Sara', 'bianchi Luca']],
  ])(
    'sorts the non-text column %s descending first, keeping ties in data order',
    async (column, expected) => {
      const user = userEvent.setup();
      render(<DataTable rows={people} columns={columns} getRowId={getRowId} />);
      await user.click(within(header(column)).getByRole('button'));
      expect(header(column)).toHaveAttribute('aria-sort', 'descending');
      expect(names()).toEqual(expected);
    },
  );

  it('adds further sort keys with Shift and replaces them with a plain click', async () => {
    const user = userEvent.setup();
    render(<DataTable rows={people} columns={columns} getRowId={getRowId} />);
    await user.click(within(header('Sede')).getByRole('button'));
    await user.keyboard('{Shift>}');
    await user.click(within(header('Ore')).getByRole('button'));
    await user.keyboard('{/Shift}');
    expect(names()).toEqual(['Esposito Sara', 'bianchi Luca', 'Verdi Marco', 'Rossi Anna']);
    expect(header('Ore')).toHaveAttribute('aria-sort', 'descending');

    await user.keyboard('{Shift>}');
    await user.click(within(header('Ore')).getByRole('button'));
    await user.keyboard('{/Shift}');
    expect(names()).toEqual(['Esposito Sara', 'Verdi Marco', 'bianchi Luca', 'Rossi Anna']);

    await user.click(within(header('Nome')).getByRole('button'));
    expect(header('Sede')).toHaveAttribute('aria-sort', 'none');
    expect(header('Ore')).toHaveAttribute('aria-sort', 'none');
  });

  it('does not sort display-only or opted-out columns', () => {
    render(
      <DataTable
        rows={people}
        columns={[{ ...nameColumn, enableSorting: false }, actionsColumn]}
        getRowId={getRowId}
      />,
    );
    expect(within(header('Nome')).queryByRole('button')).toBeNull();
    expect(header('Nome')).not.toHaveAttribute('aria-sort');
    expect(within(header('Azioni')).queryByRole('button', { name: /Azioni/ })).toBeNull();
  });
});

describe('DataTable selection', () => {
  it('selects only the rows that match, keeps hidden selections and reports the records', async () => {
    const user = userEvent.setup();
    const onSelectionChange = vi.fn();
    const onRowClick = vi.fn();
    render(
      <DataTable
        rows={people}
        columns={columns}
        getRowId={getRowId}
        onRowClick={onRowClick}
        onSelectionChange={onSelectionChange}
        bulkActions={(selected: Person[]) => <Button size="sm">Esporta {selected.length}</Button>}
      />,
    );
    const rossiRow = screen.getByRole('row', { name: /Rossi Anna/ });
    await user.click(within(rossiRow).getByRole('checkbox', { name: 'Seleziona riga' }));
    expect(onRowClick).not.toHaveBeenCalled();
    expect(screen.getByText('1 selezionati')).toBeInTheDocument();
    expect(onSelectionChange).toHaveBeenLastCalledWith([people[0]]);

    await user.type(screen.getByRole('searchbox'), 'sede 2');
    const selectAll = screen.getByRole('checkbox', { name: 'Seleziona tutte le righe' });
    expect(selectAll).not.toBeChecked();
    await user.click(selectAll);
    expect(selectAll).toBeChecked();
    expect(screen.getByText('3 selezionati')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Esporta 3' })).toBeInTheDocument();
    expect(onSelectionChange).toHaveBeenLastCalledWith([people[0], people[1], people[2]]);

    await user.click(selectAll);
    expect(screen.getByText('1 selezionati')).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Annulla selezione' }));
    expect(screen.queryByText(/selezionati/)).toBeNull();
    expect(onSelectionChange).toHaveBeenLastCalledWith([]);
  });

  it('has no selection column when selection is off', () => {
    render(
      <DataTable rows={people} columns={columns} getRowId={getRowId} enableSelection={false} />,
    );
    expect(screen.queryByRole('checkbox')).toBeNull();
  });
});

describe('DataTable rows and columns', () => {
  it('opens a focused row with Enter or Space, and a click', async () => {
    const user = userEvent.setup();
    const onRowClick = vi.fn();
    render(
      <DataTable rows={people} columns={columns} getRowId={getRowId} onRowClick={onRowClick} />,
    );
    const row = screen.getByRole('row', { name: /Verdi Marco/ });
    row.focus();
    await user.keyboard('{Enter}');
    await user.keyboard(' ');
    await user.click(within(row).getByText('Sede 2'));
    expect(onRowClick.mock.calls).toEqual([[people[2]], [people[2]], [people[2]]]);
  });

  it('hides and shows columns from the "Colonne" menu, which closes on an outside click', async () => {
    const user = userEvent.setup();
    render(<DataTable rows={people} columns={columns} getRowId={getRowId} />);
    await user.click(screen.getByRole('button', { name: 'Colonne' }));
    const menu = screen.getByRole('group', { name: 'Colonne' });
    expect(
      within(menu)
        .getAllByRole('checkbox')
        .map((box) => box.parentElement?.textContent),
    ).toEqual(['Nome', 'Sede', 'Ore', 'Assunzione', 'Reparti']);
    await user.click(within(menu).getByRole('checkbox', { name: 'Ore' }));
    expect(screen.queryByRole('columnheader', { name: /^Ore/ })).toBeNull();
    await user.click(document.body);
    expect(screen.queryByRole('group', { name: 'Colonne' })).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Colonne' }));
    await user.click(screen.getByRole('checkbox', { name: 'Ore' }));
    expect(header('Ore')).toBeInTheDocument();
  });

  it('draws cards below 768 px and opens a record when its card is tapped', async () => {
    mockMatchMedia({ width: 600 });
    const user = userEvent.setup();
    const onRowClick = vi.fn();
    render(
      <DataTable
        rows={people}
        columns={columns}
        getRowId={getRowId}
        onRowClick={onRowClick}
        renderMobileCard={(person) => <strong>{person.name}</strong>}
      />,
    );
    expect(screen.queryByRole('table')).toBeNull();
    const cards = screen.getAllByRole('listitem');
    expect(cards).toHaveLength(4);
    expect(cards[3]).toHaveTextContent('Esposito Sara');
    await user.click(within(cards[3] as HTMLElement).getByText('Esposito Sara'));
    expect(onRowClick).toHaveBeenCalledWith(people[3]);
  });
});

describe('DataTable long lists', () => {
  const many = (count: number) =>
    Array.from({ length: count }, (_, index) => ({
      ...(people[index % 4] as Person),
      id: `r${index}`,
      name: `Persona ${index + 1}`,
    }));
  const drawnRows = (container: HTMLElement) =>
    Array.from(container.querySelectorAll('tbody tr:not([aria-hidden])'));

  it('draws a list up to a few hundred rows whole, without row numbers', () => {
    const { container } = render(
      <DataTable
        rows={many(120)}
        columns={[nameColumn]}
        getRowId={getRowId}
        enableSelection={false}
      />,
    );
    expect(drawnRows(container)).toHaveLength(120);
    expect(screen.getByRole('table')).not.toHaveAttribute('aria-rowcount');
    expect(drawnRows(container)[0]).not.toHaveAttribute('aria-rowindex');
  });

  it('draws only part of a long list, numbered for assistive technology, and sorts and searches all of it', () => {
    const { container } = render(
      <DataTable
        rows={many(1000)}
        columns={[nameColumn]}
        getRowId={getRowId}
        enableSelection={false}
      />,
    );
    const rows = drawnRows(container);
    expect(rows.length).toBeGreaterThan(0);
    expect(rows.length).toBeLessThan(1000);
    expect(screen.getByRole('table')).toHaveAttribute('aria-rowcount', '1001');
    expect(rows.map((row) => row.getAttribute('aria-rowindex'))).toEqual(
      rows.map((_, index) => String(index + 2)),
    );
    expect(screen.getByText(/record · clicca/).textContent).toMatch(/^1000 record/);
    // The rows not drawn keep their height, so the scroll bar covers the whole list.
    const spacer = container.querySelector<HTMLElement>('tr.ui-table__spacer td');
    expect(Number.parseFloat(spacer?.style.height ?? '')).toBeGreaterThan(10_000);

    fireEvent.click(screen.getByRole('button', { name: /^Nome/ }));
    fireEvent.click(screen.getByRole('button', { name: /^Nome/ }));
    expect(drawnRows(container)[0]).toHaveTextContent('Persona 1000');

    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'persona 999' } });
    expect(drawnRows(container)).toHaveLength(1);
    expect(drawnRows(container)[0]).toHaveTextContent('Persona 999');
    expect(screen.getByRole('table')).not.toHaveAttribute('aria-rowcount');
  });

  it('numbers the cards of a long list on narrow windows', () => {
    mockMatchMedia({ width: 600 });
    render(<DataTable rows={many(1000)} columns={[nameColumn]} getRowId={getRowId} />);
    const cards = screen.getAllByRole('listitem');
    expect(cards.length).toBeLessThan(1000);
    expect(cards[0]).toHaveAttribute('aria-setsize', '1000');
    expect(cards[0]).toHaveAttribute('aria-posinset', '1');
  });
});

describe('DataTable and a record just saved', () => {
  const saved = { ...(people[0] as Person), id: 'p5', name: 'Nuova Persona' };
  const table = (rows: Person[], marked: MarkedItem) => (
    <DataTable rows={rows} columns={columns} getRowId={getRowId} marked={marked} />
  );

  it.each([
    ['a table row', null],
    ['a card on a narrow window', 600],
  ])('%s is scrolled into view once shown, then marked for a while', (_case, width) => {
    if (width !== null) mockMatchMedia({ width });
    vi.useFakeTimers();
    try {
      const scroll = vi.spyOn(Element.prototype, 'scrollIntoView');
      const marked = { key: 'p5' };
      const { container, rerender } = render(table(people, marked));
      // Not in the list yet (the reload is on its way): nothing to mark.
      expect(container.querySelectorAll('.is-marked')).toHaveLength(0);
      expect(scroll).not.toHaveBeenCalled();

      rerender(table([...people, saved], marked));
      const shown = container.querySelectorAll('.is-marked');
      expect(shown).toHaveLength(1);
      expect(shown[0]).toHaveTextContent('Nuova Persona');
      expect(scroll.mock.contexts).toEqual([shown[0]]);

      act(() => {
        vi.advanceTimersByTime(MARK_MS);
      });
      expect(container.querySelectorAll('.is-marked')).toHaveLength(0);
      // A later reload of the same records marks nothing again.
      rerender(table([...people, { ...saved }], marked));
      expect(container.querySelectorAll('.is-marked')).toHaveLength(0);
      expect(scroll).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });
});
