import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Route, Routes } from 'react-router';
import { describe, expect, it } from 'vitest';
import { installMockServer } from '../../test/msw';
import { answer, refusal, renderRecords } from '../testSupport';
import { ActivityDetailPage } from './ActivityDetailPage';

installMockServer();

const OPEN = {
  id: 'a/1',
  companyId: 'c1',
  title: 'Rinnovo licenza',
  description: '  Chiamare la SIAE.\nPoi pagare.  ',
  dueDate: '2026-03-10',
  priority: 'high',
  assignee: 'Anna Ricci',
  isDone: false,
  createdAt: '2026-03-01T09:00:00.000Z',
  updatedAt: '2026-03-02T09:00:00.000Z',
  completedAt: null,
};
const PATH = '/activities/a%2F1';

function renderDetail(role = 'owner') {
  return renderRecords(
    <Routes>
      <Route path="/activities/:id" element={<ActivityDetailPage />} />
    </Routes>,
    { role, path: PATH },
  );
}

const user = () => userEvent.setup();

describe('ActivityDetailPage', () => {
  it('shows the record and completes it with the server’s answer', async () => {
    const patches = answer('patch', '/activities/a%2F1', {
      ...OPEN,
      isDone: true,
      completedAt: '2026-03-05T10:00:00.000Z',
    });
    answer('get', '/activities/a%2F1', OPEN);
    renderDetail('manager');
    expect(await screen.findByRole('heading', { name: 'Rinnovo licenza' })).toBeInTheDocument();
    expect(screen.getByText('Priorità alta')).toBeInTheDocument();
    expect(screen.getAllByText('Da fare')).toHaveLength(2);
    // Trimmed, its line break kept.
    expect(
      screen.getByText('Chiamare la SIAE.\nPoi pagare.', { normalizer: (text) => text }),
    ).toBeInTheDocument();
    expect(screen.queryByText('Sola lettura')).toBeNull();

    await user().click(screen.getByRole('button', { name: 'Segna completata' }));
    expect(await screen.findByRole('button', { name: 'Riapri attività' })).toBeInTheDocument();
    expect(patches[0]?.body).toEqual({ isDone: true });
    expect(screen.getAllByText('Completata')).toHaveLength(3); // two badges and the tile
  });

  it.each([['viewer'], [null]])('is read-only for the role %s', async (role) => {
    answer('get', '/activities/a%2F1', OPEN);
    renderDetail(role as string);
    expect(await screen.findByText('Sola lettura')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Modifica' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Segna completata' })).toBeNull();
  });

  it('sends the edited form and keeps every typed value when the save fails', async () => {
    answer('get', '/activities/a%2F1', OPEN);
    const patches = answer('patch', '/activities/a%2F1', (call) =>
      call === 1
        ? refusal(422, 'La scadenza è obbligatoria.')
        : { ...OPEN, title: 'Rinnovo', description: null, assignee: null, dueDate: '2026-04-01' },
    );
    renderDetail();
    await user().click(await screen.findByRole('button', { name: 'Modifica' }));
    const title = screen.getByLabelText('Titolo');
    await user().clear(title);
    await user().type(title, ' Rinnovo ');
    await user().clear(screen.getByLabelText('Descrizione'));
    await user().clear(screen.getByLabelText('Responsabile'));
    await user().clear(screen.getByLabelText('Scadenza'));
    await user().click(screen.getByRole('button', { name: 'Salva' }));

    expect(await screen.findByRole('alert')).toHaveTextContent('La scadenza è obbligatoria.');
    expect(patches[0]?.body).toEqual({
      title: 'Rinnovo',
      description: '',
      dueDate: null,
      priority: 'high',
      assignee: '',
    });
    expect(screen.getByLabelText('Titolo')).toHaveValue(' Rinnovo ');

    await user().type(screen.getByLabelText('Scadenza'), '01042026');
    await user().click(screen.getByRole('button', { name: 'Salva' }));
    expect(await screen.findByRole('button', { name: 'Modifica' })).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByText('Nessuna descrizione inserita.')).toBeInTheDocument();
    expect(screen.getByText('Non assegnato')).toBeInTheDocument();
    expect(patches[1]?.body).toMatchObject({ dueDate: '2026-04-01' });
  });

  it('renders an unknown priority and an unreadable due date as they came', async () => {
    answer('get', '/activities/a%2F1', { ...OPEN, priority: 'urgent', dueDate: 'domani' });
    renderDetail();
    expect(await screen.findByText('Priorità urgent')).toBeInTheDocument();
    expect(screen.getByText('domani')).toBeInTheDocument();
    await user().click(screen.getByRole('button', { name: 'Modifica' }));
    expect(screen.getByLabelText('Priorità')).toHaveValue('urgent');
  });

  it('says when the activity is not found, with Riprova and the way back', async () => {
    answer('get', '/activities/a%2F1', (call) =>
      call === 1 ? refusal(404, 'Attività non trovata.') : OPEN,
    );
    renderDetail();
    expect(await screen.findByText('Attività non trovata')).toBeInTheDocument();
    expect(screen.getByText('Attività non trovata.')).toBeInTheDocument();
    await user().click(screen.getByRole('button', { name: 'Riprova' }));
    expect(await screen.findByRole('heading', { name: 'Rinnovo licenza' })).toBeInTheDocument();
    await user().click(screen.getByRole('button', { name: 'Torna all’elenco' }));
    await waitFor(() => {
      expect(within(screen.getByTestId('location')).getByText('/activities')).toBeInTheDocument();
    });
  });
});
