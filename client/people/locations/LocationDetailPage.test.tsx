import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { HttpResponse } from 'msw';
import { Route, Routes } from 'react-router';
import { describe, expect, it } from 'vitest';
import { installMockServer } from '../../test/msw';
import { answer, MILANO_LOCATION, refusal, renderPeople } from '../testSupport';
import { LocationDetailPage } from './LocationDetailPage';

installMockServer();

const BASE = '/companies/c1/locations/l1';

const milano = MILANO_LOCATION;

const employees = [
  {
    id: 'e1',
    firstName: 'zeno',
    lastName: 'Rossi',
    jobTitle: 'Barista',
    email: 'z@bar.it',
    storeIds: ['l1'],
  },
  {
    id: 'e2',
    firstName: 'Anna',
    lastName: 'Bianchi',
    jobTitle: null,
    status: 'archived',
    storeIds: ['l1'],
  },
  { id: 'e3', firstName: 'Ugo', lastName: 'Altro', storeIds: ['l9'] },
];

const areas = [
  { id: 'a1', code: 'SALA', name: 'Sala', sortOrder: 2, isActive: true },
  { id: 'a2', code: 'BAR', name: 'Bar', sortOrder: 2, isActive: false },
  { id: 'a3', code: 'CUC', name: 'Cucina', sortOrder: 1, isActive: true },
];

const templates = [
  {
    id: 't1',
    name: 'Cassa sera',
    family: 'cash',
    startTime: '18:00:00',
    endTime: '23:00:00',
    breakMinutes: 0,
    weekdays: [1, 2, 3, 4, 5, 6, 7],
    isActive: true,
  },
  {
    id: 't2',
    name: 'Notturno',
    family: 'staff',
    startTime: '22:00',
    endTime: '06:00',
    breakMinutes: 30,
    weekdays: [6, 1, 2, 3, 4, 5],
    isActive: true,
  },
  {
    id: 't3',
    name: 'Mattina',
    family: 'staff',
    startTime: '08:00',
    endTime: '14:00',
    breakMinutes: 15,
    weekdays: [1, 2, 3, 4, 6],
    isActive: false,
  },
];

function serve(location: Parameters<typeof answer>[2] = milano) {
  return {
    location: answer('get', BASE, location),
    employees: answer('get', '/companies/c1/employees', employees),
    areas: answer('get', `${BASE}/work-areas`, areas),
    templates: answer('get', `${BASE}/shift-templates`, templates),
  };
}

function renderDetail(options: Parameters<typeof renderPeople>[1] = {}) {
  return renderPeople(
    <Routes>
      <Route path="/locations/:id" element={<LocationDetailPage />} />
      <Route path="/locations" element={null} />
    </Routes>,
    { path: '/locations/l1', ...options },
  );
}

const sectionCard = (title: string) => {
  const card = screen.getByRole('heading', { name: title }).closest('.ui-section');
  if (!(card instanceof HTMLElement)) throw new Error(`no section ${title}`);
  return card;
};
const section = (title: string) => within(sectionCard(title));
const rowTexts = (title: string) =>
  section(title)
    .getAllByRole('listitem')
    .map((item) => item.textContent);

describe('LocationDetailPage', () => {
  it('shows the map, the assigned staff, the areas, the templates and the data column', async () => {
    serve();
    renderDetail();
    expect(
      await screen.findByRole('heading', { level: 1, name: 'Milano Duomo' }),
    ).toBeInTheDocument();
    expect(screen.getByText('Punto vendita · MI-01')).toBeInTheDocument();

    const map = screen.getByTitle('Mappa di Milano Duomo');
    const query = 'Piazza%20Duomo%201%2C%2020121%20Milano%2C%20MI';
    expect(map).toHaveAttribute(
      'src',
      `https://www.google.com/maps?q=${query}&hl=it&z=16&output=embed`,
    );
    expect(map).toHaveAttribute('loading', 'lazy');
    expect(map).toHaveAttribute('referrerpolicy', 'no-referrer-when-downgrade');
    const external = screen.getByRole('link', { name: 'Apri in Google Maps' });
    expect(external).toHaveAttribute(
      'href',
      `https://www.google.com/maps/search/?api=1&query=${query}`,
    );
    expect(external).toHaveAttribute('target', '_blank');
    expect(external).toHaveAttribute('rel', 'noopener noreferrer');

    await waitFor(() => {
      expect(rowTexts('Staff assegnato')).toEqual([
        'ABAnna BianchiRuolo non impostato',
        'zRzeno RossiBarista · z@bar.it',
      ]);
    });
    expect(section('Staff assegnato').getByRole('link', { name: /Anna Bianchi/ })).toHaveAttribute(
      'href',
      '/staff/e2',
    );
    expect(rowTexts('Aree di lavoro')).toEqual([
      'CucinaCodice CUC · ordine 1',
      'BarDisattivaCodice BAR · ordine 2',
      'SalaCodice SALA · ordine 2',
    ]);
    expect(rowTexts('Turni della sede')).toEqual([
      'Turni staff',
      'NotturnoLun–Sab · pausa 30 min22:00–06:00 (+1)',
      'MattinaDisattivoLun · Mar · Mer · Gio · Sab · pausa 15 min08:00–14:00',
      'Turni cassa (fiscali)',
      'Cassa seraTutti i giorni · pausa 0 min18:00–23:00',
    ]);

    const data = screen.getByRole('heading', { name: 'Dati sede' }).closest('.ui-section');
    expect(data?.textContent).toContain('Giornata commerciale05:00');
    expect(data?.textContent).toContain('Orario di lavoro09:00–17:00');
    expect(data?.textContent).toContain('ProvinciaMI');
  });

  it('renders a location with an unknown kind, a broken time and no address', async () => {
    const user = userEvent.setup();
    serve({
      id: 'l1',
      code: 'K-1',
      name: 'Chiosco',
      kind: 'kiosk',
      city: 'Milano',
      province: 'MI',
      workStartTime: '25:99',
      workEndTime: '06:00',
      isActive: false,
    });
    renderDetail();
    expect(await screen.findByText('Sede · K-1 · chiusa')).toBeInTheDocument();
    const map = section('Mappa');
    expect(map.getByText('Milano, MI')).toBeInTheDocument();
    expect(
      map.getByText("Imposta l'indirizzo della sede per visualizzare la mappa."),
    ).toBeInTheDocument();
    expect(screen.queryByTitle(/Mappa di/)).not.toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Apri in Google Maps' })).not.toBeInTheDocument();
    const data = screen.getByRole('heading', { name: 'Dati sede' }).closest('.ui-section');
    expect(data?.textContent).toContain('Giornata commercialePredefinita');
    expect(data?.textContent).toContain('Orario di lavoro25:99–06:00');
    expect(data?.textContent).toContain('Indirizzo—');

    await user.click(map.getByRole('button', { name: 'Aggiungi indirizzo' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Modifica sede' }));
    expect(dialog.getByLabelText('Inizio lavoro')).toHaveValue('');
    expect(dialog.getByLabelText('Tipo di sede')).toHaveValue('kiosk');
  });

  it('shows placeholders and no count in the sections until their first answers', async () => {
    let release = () => {};
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    const later = (body: Parameters<typeof answer>[2]) => async () => {
      await held;
      return body as never;
    };
    answer('get', BASE, milano);
    answer('get', '/companies/c1/employees', later(employees));
    answer('get', `${BASE}/work-areas`, later([]));
    answer('get', `${BASE}/shift-templates`, later([]));
    renderDetail();
    await screen.findByRole('heading', { level: 1, name: 'Milano Duomo' });
    for (const title of ['Staff assegnato', 'Aree di lavoro', 'Turni della sede']) {
      expect(sectionCard(title).querySelector('[aria-busy="true"]')).not.toBeNull();
      expect(section(title).queryByText(/^Nessun/)).toBeNull();
    }
    expect(sectionCard('Staff assegnato').querySelector('.ui-badge')).toBeNull();
    release();
    await waitFor(() => {
      expect(sectionCard('Staff assegnato').querySelector('.ui-badge')).toHaveTextContent('2');
    });
    expect(
      section('Aree di lavoro').getByText(
        'Nessuna area di lavoro. Aggiungi almeno un’area per poter creare i turni.',
      ),
    ).toBeInTheDocument();
  });

  it('shows a failed section with its error and "Riprova", without a count', async () => {
    const user = userEvent.setup();
    answer('get', BASE, milano);
    answer('get', '/companies/c1/employees', (call) =>
      call === 1 ? refusal(500, 'Staff non disponibile.') : employees,
    );
    answer('get', `${BASE}/work-areas`, refusal(500, 'Aree non disponibili.'));
    answer('get', `${BASE}/shift-templates`, 'nothing');
    renderDetail();
    await screen.findByRole('heading', { level: 1, name: 'Milano Duomo' });
    for (const [title, heading, message] of [
      ['Staff assegnato', 'Impossibile caricare lo staff', 'Staff non disponibile.'],
      ['Aree di lavoro', 'Impossibile caricare le aree di lavoro', 'Aree non disponibili.'],
      ['Turni della sede', 'Impossibile caricare i turni', 'Risposta del server non valida.'],
    ] as const) {
      expect(await section(title).findByText(heading)).toBeInTheDocument();
      expect(section(title).getByText(message)).toBeInTheDocument();
      expect(section(title).queryByText(/^Nessun/)).toBeNull();
    }
    expect(sectionCard('Staff assegnato').querySelector('.ui-badge')).toBeNull();

    await user.click(section('Staff assegnato').getByRole('button', { name: 'Riprova' }));
    await waitFor(() => {
      expect(rowTexts('Staff assegnato')).toHaveLength(2);
    });
    expect(sectionCard('Staff assegnato').querySelector('.ui-badge')).toHaveTextContent('2');
  });

  it('says the location was not found, offering "Riprova" and "Torna alle sedi"', async () => {
    const user = userEvent.setup();
    serve(refusal(404, 'Sede inesistente.'));
    renderDetail();
    expect(await screen.findByText('Sede non trovata')).toBeInTheDocument();
    expect(screen.getByText('Sede inesistente.')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Torna alle sedi' }));
    expect(screen.getByTestId('location')).toHaveTextContent('/locations');
  });

  it('refuses an answer that is not a location', async () => {
    serve('nothing');
    renderDetail();
    expect(await screen.findByText('Sede non trovata')).toBeInTheDocument();
    expect(screen.getByText('Risposta del server non valida.')).toBeInTheDocument();
  });

  it('deletes an area after confirmation and shows a refusal in the section', async () => {
    const user = userEvent.setup();
    const loads = serve();
    answer('delete', `${BASE}/work-areas/a1`, refusal(409, 'Area usata da 3 turni.'));
    answer('delete', `${BASE}/work-areas/a3`, () => new HttpResponse(null, { status: 204 }));
    renderDetail();
    await screen.findByText('Codice SALA · ordine 2');

    await user.click(screen.getByRole('button', { name: 'Elimina Sala' }));
    const question = screen.getByRole('dialog', { name: 'Eliminare l’area di lavoro "Sala"?' });
    expect(within(question).getByRole('button', { name: 'Annulla' })).toHaveFocus();
    await user.click(within(question).getByRole('button', { name: 'Elimina' }));
    expect(await section('Aree di lavoro').findByRole('alert')).toHaveTextContent(
      'Area usata da 3 turni.',
    );
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(rowTexts('Aree di lavoro')).toHaveLength(3);
    expect(loads.areas).toHaveLength(1);

    await user.click(screen.getByRole('button', { name: 'Elimina Cucina' }));
    await user.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Elimina' }));
    await waitFor(() => {
      expect(loads.areas).toHaveLength(2);
    });
    expect(section('Aree di lavoro').queryByRole('alert')).not.toBeInTheDocument();
  });

  it('does not delete a template when the confirmation is declined, and reports a failure', async () => {
    const user = userEvent.setup();
    serve();
    const deletes = answer('delete', `${BASE}/shift-templates/t2`, HttpResponse.error());
    renderDetail();
    const remove = await screen.findByRole('button', { name: 'Elimina Notturno' });
    await user.click(remove);
    screen.getByRole('dialog', { name: 'Eliminare il turno "Notturno"?' });
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(deletes).toHaveLength(0);
    await user.click(remove);
    await user.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Elimina' }));
    expect(await section('Turni della sede').findByRole('alert')).toHaveTextContent(
      'Impossibile eliminare il turno.',
    );
  });

  it('adds a work area and a night template, then reloads each list', async () => {
    const user = userEvent.setup();
    const loads = serve();
    const areaPosts = answer('post', `${BASE}/work-areas`, {});
    const templatePosts = answer('post', `${BASE}/shift-templates`, {});
    renderDetail();
    await user.click(await screen.findByRole('button', { name: 'Nuova area' }));
    let dialog = within(screen.getByRole('dialog', { name: 'Nuova area di lavoro' }));
    await user.type(dialog.getByLabelText('Codice'), 'dehors');
    expect(dialog.getByLabelText('Codice')).toHaveValue('DEHORS');
    await user.type(dialog.getByLabelText('Nome'), 'Dehors');
    await user.clear(dialog.getByLabelText('Ordine'));
    await user.type(dialog.getByLabelText('Ordine'), '5');
    await user.click(dialog.getByRole('button', { name: 'Salva area' }));
    await waitFor(() => {
      expect(loads.areas).toHaveLength(2);
    });
    expect(areaPosts[0]?.body).toEqual({
      code: 'DEHORS',
      name: 'Dehors',
      sortOrder: 5,
      isActive: true,
    });

    await user.click(screen.getByRole('button', { name: 'Nuovo turno' }));
    dialog = within(screen.getByRole('dialog', { name: 'Nuovo turno della sede' }));
    expect(dialog.getByText('Giorni in cui il turno può essere pianificato.')).toBeInTheDocument();
    await user.type(dialog.getByLabelText('Nome'), 'Notte');
    await user.clear(dialog.getByLabelText('Inizio'));
    await user.type(dialog.getByLabelText('Inizio'), '22:00');
    await user.clear(dialog.getByLabelText('Fine'));
    await user.type(dialog.getByLabelText('Fine'), '06:00');
    expect(dialog.getByText('Il turno termina il giorno successivo.')).toBeInTheDocument();
    await user.click(dialog.getByRole('button', { name: 'Lun' }));
    await user.click(dialog.getByRole('button', { name: 'Sab' }));
    expect(dialog.getByRole('button', { name: 'Sab' })).toHaveAttribute('aria-pressed', 'true');
    await user.selectOptions(dialog.getByLabelText('Tipo'), 'cash');
    await user.click(dialog.getByRole('button', { name: 'Salva turno' }));
    await waitFor(() => {
      expect(loads.templates).toHaveLength(2);
    });
    expect(templatePosts[0]?.body).toEqual({
      name: 'Notte',
      family: 'cash',
      startTime: '22:00',
      endTime: '06:00',
      breakMinutes: 0,
      weekdays: [2, 3, 4, 5, 6],
      isActive: true,
    });
  });

  it('keeps a failed template save open with the message and every value', async () => {
    const user = userEvent.setup();
    serve();
    answer('patch', `${BASE}/shift-templates/t3`, HttpResponse.error());
    renderDetail();
    await user.click(await screen.findByRole('button', { name: 'Modifica Mattina' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Modifica turno' }));
    expect(dialog.getByRole('checkbox', { name: 'Turno attivo' })).not.toBeChecked();
    await user.clear(dialog.getByLabelText('Nome'));
    await user.type(dialog.getByLabelText('Nome'), 'Mattino');
    await user.click(dialog.getByRole('button', { name: 'Salva turno' }));
    expect(await dialog.findByRole('alert')).toHaveTextContent('Impossibile contattare il server.');
    expect(dialog.getByLabelText('Nome')).toHaveValue('Mattino');
  });

  it('shows a manager no changing action', async () => {
    serve();
    renderDetail({ role: 'manager' });
    await screen.findByText('Codice SALA · ordine 2');
    for (const name of [
      'Modifica',
      'Nuova area',
      'Nuovo turno',
      'Elimina Sala',
      'Modifica Notturno',
    ]) {
      expect(screen.queryByRole('button', { name })).not.toBeInTheDocument();
    }
  });
});
