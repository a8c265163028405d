import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { HttpResponse } from 'msw';
import { afterEach, describe, expect, it } from 'vitest';
import { setCurrency } from '../../core/format';
import { installMockServer } from '../../test/msw';
import { answer, MILANO_LOCATION, refusal, renderPeople } from '../testSupport';
import { LocationsPage } from './LocationsPage';

installMockServer();
afterEach(() => {
  setCurrency('EUR');
});

const LOCATIONS = '/companies/c1/locations';

const locations = [
  { ...MILANO_LOCATION, id: 'l/1' },
  // Unknown kind, unreadable time and every optional field missing.
  {
    id: 'l2',
    code: 'K-1',
    name: 'Chiosco',
    kind: 'kiosk',
    workStartTime: '25:99',
    isActive: false,
  },
];

const cardOf = (name: RegExp) => {
  const article = screen.getByRole('link', { name }).closest('article');
  if (!article) throw new Error('no card');
  return article;
};

describe('LocationsPage', () => {
  it('shows each location in server order with its fallbacks', async () => {
    answer('get', LOCATIONS, locations);
    renderPeople(<LocationsPage />);
    await screen.findByText('Milano Duomo');
    const milano = within(cardOf(/Milano Duomo/));
    expect(milano.getByText('Milano Duomo')).toHaveAttribute('title', 'Milano Duomo');
    expect(milano.getByText('Punto vendita')).toBeInTheDocument();
    expect(milano.getByText('Attivo')).toBeInTheDocument();
    expect(milano.getByText('Piazza Duomo 1, 20121 Milano, MI')).toBeInTheDocument();
    expect(milano.getByText('Orario di lavoro 09:00–17:00')).toBeInTheDocument();
    expect(milano.getByRole('link', { name: 'Apri scheda' })).toHaveAttribute(
      'href',
      '/locations/l%2F1',
    );

    const kiosk = cardOf(/Chiosco/);
    expect(kiosk).toHaveClass('is-closed');
    for (const text of [
      'Sede',
      'Chiuso',
      'Indirizzo non impostato',
      'Orario di lavoro non impostato',
    ]) {
      expect(within(kiosk).getByText(text)).toBeInTheDocument();
    }
    const names = screen.getAllByRole('link', { name: /MI-01|K-1/ }).map((l) => l.textContent);
    expect(names).toEqual(['Milano DuomoMI-01', 'ChioscoK-1']);
  });

  it('creates a location with a token of "2,50" and reloads the list and the workspace', async () => {
    const user = userEvent.setup();
    const lists = answer('get', LOCATIONS, (call) => (call === 1 ? [] : locations.slice(0, 1)));
    const posts = answer('post', LOCATIONS, { id: 'l3' });
    const { workspace } = renderPeople(<LocationsPage />);
    expect(await screen.findByText('Nessuna sede')).toBeInTheDocument();
    expect(screen.getByText('Crea la prima sede per questa società.')).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Crea sede' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Nuova sede' }));
    expect(dialog.getByLabelText('Timezone')).toHaveValue('Europe/Rome');
    expect(dialog.getByLabelText('Chiusura giornata')).toHaveValue('05:00');
    expect(dialog.getByLabelText('Tipo di sede')).toHaveValue('store');
    expect(dialog.getByRole('checkbox', { name: 'Sede attiva' })).toBeChecked();
    await user.type(dialog.getByLabelText('Codice'), 'MI-01');
    await user.type(dialog.getByLabelText('Nome'), 'Milano Duomo');
    await user.type(dialog.getByLabelText('Provincia'), 'MILANO');
    await user.type(dialog.getByLabelText('Gettone per turno (€)'), '2,50');
    await user.click(dialog.getByRole('button', { name: 'Salva sede' }));

    await screen.findByText('Milano Duomo');
    expect(posts[0]?.body).toEqual({
      code: 'MI-01',
      name: 'Milano Duomo',
      kind: 'store',
      address: null,
      city: null,
      postalCode: null,
      province: 'MILA',
      timezone: 'Europe/Rome',
      businessDayCutoff: '05:00',
      workStartTime: '',
      workEndTime: '',
      gettoneCents: 250,
      isActive: true,
    });
    expect(lists).toHaveLength(2);
    expect(workspace.reloadStores).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it.each(['1.500,00', '1.500'])(
    'refuses the token %j without sending anything and keeps the typed values',
    async (typed) => {
      const user = userEvent.setup();
      answer('get', LOCATIONS, locations);
      const patches = answer('patch', '/companies/c1/locations/l%2F1', {});
      renderPeople(<LocationsPage />);
      await screen.findByText('Milano Duomo');
      const card = within(cardOf(/Milano Duomo/));
      await user.click(card.getByRole('button', { name: 'Modifica' }));
      const dialog = within(screen.getByRole('dialog', { name: 'Modifica sede' }));
      const token = dialog.getByLabelText('Gettone per turno (€)');
      expect(token).toHaveValue('2,50');
      expect(dialog.getByLabelText('Inizio lavoro')).toHaveValue('09:00');

      await user.clear(token);
      await user.type(token, typed);
      await user.click(dialog.getByRole('button', { name: 'Salva sede' }));
      expect(dialog.getByText('Importo non valido.')).toBeInTheDocument();
      expect(token).toHaveValue(typed);
      expect(patches).toHaveLength(0);
    },
  );

  it('labels the token in the active company’s currency', async () => {
    const user = userEvent.setup();
    setCurrency('CHF');
    answer('get', LOCATIONS, []);
    renderPeople(<LocationsPage />);
    await user.click(await screen.findByRole('button', { name: 'Nuova sede' }));
    const dialog = within(screen.getByRole('dialog'));
    expect(dialog.getByLabelText('Gettone per turno (CHF)')).toHaveValue('');
    expect(dialog.getByLabelText('Nome')).toHaveAttribute('maxlength', '120');
  });

  it.each([
    ['the server’s message', refusal(409, 'Codice già usato.'), 'Codice già usato.'],
    ['the status of a refusal without message', refusal(500, ''), 'HTTP 500'],
    ['the unreachable server', HttpResponse.error(), 'Impossibile contattare il server.'],
  ])('on a failed save shows %s', async (_case, reply, message) => {
    const user = userEvent.setup();
    answer('get', LOCATIONS, []);
    answer('post', LOCATIONS, reply);
    renderPeople(<LocationsPage />);
    await user.click(await screen.findByRole('button', { name: 'Nuova sede' }));
    const dialog = within(screen.getByRole('dialog'));
    await user.type(dialog.getByLabelText('Nome'), 'Torino');
    await user.click(dialog.getByRole('button', { name: 'Salva sede' }));
    expect(await dialog.findByRole('alert')).toHaveTextContent(message);
    expect(dialog.getByLabelText('Nome')).toHaveValue('Torino');
  });

  it('hides the changing actions from a manager', async () => {
    answer('get', LOCATIONS, []);
    renderPeople(<LocationsPage />, { role: 'manager' });
    expect(await screen.findByText('Nessuna sede')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Crea sede' })).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Nuova sede' })).toBeDisabled();
  });

  it('shows the load error with "Riprova" and the no-company state', async () => {
    answer('get', LOCATIONS, refusal(503, 'Servizio non disponibile'));
    renderPeople(<LocationsPage />);
    expect(await screen.findByText('Impossibile caricare le sedi')).toBeInTheDocument();
    expect(screen.getByText('Servizio non disponibile')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Riprova' })).toBeInTheDocument();
  });

  it('asks for a company when none is active', () => {
    renderPeople(<LocationsPage />, { company: false });
    expect(screen.getByText('Seleziona una società per vedere le sedi.')).toBeInTheDocument();
  });
});

describe('LocationsPage refresh', () => {
  it('reloads on "Aggiorna"', async () => {
    const user = userEvent.setup();
    const lists = answer('get', LOCATIONS, locations);
    renderPeople(<LocationsPage />);
    await screen.findByText('Milano Duomo');
    await user.click(screen.getByRole('button', { name: 'Aggiorna' }));
    await waitFor(() => {
      expect(lists).toHaveLength(2);
    });
  });
});
