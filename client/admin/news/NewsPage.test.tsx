import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { testRealtime } from '../../test/harness';
import { installMockServer } from '../../test/msw';
import { answer, refusal, renderAdmin } from '../testSupport';
import { NewsPage } from './NewsPage';

installMockServer();

const NEWS = '/companies/c1/news';

const item = (id: string, change: Record<string, unknown>) => ({
  id,
  title: `Titolo ${id}`,
  bodyPreview: 'Testo di prova',
  status: 'draft',
  companyId: 'c1',
  companyName: 'Bar Centrale',
  hasImage: false,
  createdAt: '2026-05-01T08:00:00Z',
  publishAt: null,
  publishedAt: null,
  expiresAt: null,
  readCount: 0,
  recipientCount: 12,
  ...change,
});

const LIST = [
  item('n1', {
    title: 'Orario estivo',
    status: 'published',
    publishedAt: '2026-05-02T08:00:00Z',
    hasImage: true,
    readCount: 3,
  }),
  item('n2', { title: 'Inventario', status: 'scheduled', publishAt: '2026-05-20T08:00:00Z' }),
  item('n3', { title: 'Per tutti', status: 'published', companyId: null, companyName: null }),
  // An unknown status, and no name or times.
  { id: 'n4', title: 'Strana', status: 'in_revisione', companyId: 'c1' },
];

const cardOf = (title: string) => {
  const card = screen.getByRole('link', { name: title }).closest('.news-card');
  if (!(card instanceof HTMLElement)) throw new Error(`no card ${title}`);
  return within(card);
};

async function openDialog() {
  await userEvent.click(await screen.findByRole('button', { name: 'Nuova comunicazione' }));
  return within(await screen.findByRole('dialog', { name: 'Nuova comunicazione' }));
}

describe('NewsPage', () => {
  it('shows each item with its badges, footer line and the actions it allows', async () => {
    answer('get', NEWS, LIST);
    renderAdmin(<NewsPage />);
    await screen.findByText('Orario estivo');

    const published = cardOf('Orario estivo');
    expect(published.getByText('Pubblicata')).toBeInTheDocument();
    expect(published.getByText('Bar Centrale')).toBeInTheDocument();
    expect(published.getByText('Immagine')).toBeInTheDocument();
    expect(published.getByText(/^Pubblicata 02 mag 2026, .* · Lette 3 su 12$/)).toBeInTheDocument();
    expect(published.queryByRole('button', { name: 'Pubblica' })).toBeNull();
    expect(published.getByRole('button', { name: 'Elimina' })).toBeEnabled();

    const scheduled = cardOf('Inventario');
    expect(scheduled.getByText(/^Programmata 20 mag 2026/)).toBeInTheDocument();
    expect(scheduled.getByRole('button', { name: 'Pubblica' })).toBeEnabled();

    // Another company's item for all: the accent badge, read-only here.
    const forAll = cardOf('Per tutti');
    expect(forAll.getByText('Tutte le società')).toBeInTheDocument();
    expect(forAll.queryByRole('button')).toBeNull();

    const odd = cardOf('Strana');
    expect(odd.getByText('in_revisione')).toBeInTheDocument();
    expect(odd.getByText('Società')).toBeInTheDocument();
    expect(odd.getByText('Creata · Lette 0 su 0')).toBeInTheDocument();
    expect(
      screen.getByText(
        'Le comunicazioni restano visibili anche se il dipendente disattiva le notifiche push.',
      ),
    ).toBeInTheDocument();
  });

  it.each([
    ['a client company', false, ['Solo Bar Centrale']],
    ['the platform owner', true, ['Solo Bar Centrale', 'Tutte le società']],
  ])('offers the recipients of %s', async (_who, platformOwner, options) => {
    answer('get', NEWS, []);
    renderAdmin(<NewsPage />, { platformOwner });
    const dialog = await openDialog();
    const select = dialog.getByLabelText('Destinatari');
    expect(
      within(select)
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(options);
  });

  it('keeps the two times behind "Pubblica subito" and sends empty ones as null', async () => {
    answer('get', NEWS, []);
    const created = answer('post', NEWS, item('n9', {}));
    renderAdmin(<NewsPage />);
    const dialog = await openDialog();
    expect(dialog.queryByLabelText('Scadenza')).toBeNull();
    await userEvent.click(dialog.getByRole('checkbox', { name: 'Pubblica subito' }));
    expect(dialog.getByLabelText('Pubblicazione programmata')).toHaveValue('');
    await userEvent.type(dialog.getByLabelText('Titolo'), 'Avviso');
    await userEvent.click(dialog.getByRole('button', { name: 'Salva' }));
    await screen.findByText('Comunicazione salvata.');
    expect(created[0]?.body).toEqual({
      title: 'Avviso',
      body: '',
      scope: 'company',
      publishNow: false,
      publishAt: null,
      expiresAt: null,
    });
  });

  it('retries only the image upload after it failed, for the item already created', async () => {
    answer('get', NEWS, []);
    const created = answer('post', NEWS, item('n9', {}));
    const uploads = answer('post', `${NEWS}/n9/image`, (call) =>
      call === 1 ? refusal(413, 'Il file “Immagine” supera il limite di 2 MB.') : {},
    );
    renderAdmin(<NewsPage />);
    const dialog = await openDialog();
    await userEvent.type(dialog.getByLabelText('Titolo'), 'Con foto');
    await userEvent.type(dialog.getByLabelText('Testo'), 'Riga uno{Enter}Riga due');
    const big = new File(['x'], 'grande.png', { type: 'image/png' });
    await userEvent.upload(dialog.getByLabelText('Immagine (opzionale)'), big);
    await userEvent.click(dialog.getByRole('button', { name: 'Salva' }));

    expect(await dialog.findByText('Il file “Immagine” supera il limite di 2 MB.')).toBeVisible();
    expect(dialog.getByLabelText('Titolo')).toHaveValue('Con foto');
    expect(dialog.getByLabelText('Testo')).toHaveValue('Riga uno\nRiga due');

    await userEvent.click(dialog.getByRole('button', { name: 'Salva' }));
    await screen.findByText('Comunicazione pubblicata: i dipendenti la vedono nell’app.');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(created).toHaveLength(1);
    expect(uploads).toHaveLength(2);
    // One file field, "image" (the test environment's form loses the file's name).
    expect(Object.keys(uploads[1]?.body as object)).toEqual(['image']);
  });

  it('keeps every typed value when the creation fails, and opens empty again', async () => {
    answer('get', NEWS, []);
    answer('post', NEWS, refusal(422, 'Il campo “Titolo” è troppo lungo.'));
    renderAdmin(<NewsPage />);
    let dialog = await openDialog();
    await userEvent.type(dialog.getByLabelText('Titolo'), 'Titolo lungo');
    await userEvent.type(dialog.getByLabelText('Testo'), 'Testo');
    await userEvent.click(dialog.getByRole('button', { name: 'Salva' }));
    expect(await dialog.findByText('Il campo “Titolo” è troppo lungo.')).toBeVisible();
    expect(dialog.getByLabelText('Titolo')).toHaveValue('Titolo lungo');
    expect(dialog.getByLabelText('Testo')).toHaveValue('Testo');

    await userEvent.click(dialog.getByRole('button', { name: 'Annulla' }));
    dialog = await openDialog();
    expect(dialog.getByLabelText('Titolo')).toHaveValue('');
    expect(dialog.queryByText('Il campo “Titolo” è troppo lungo.')).toBeNull();
  });

  it('publishes with a busy mark, and deletes after a question naming the title', async () => {
    answer('get', NEWS, LIST);
    let release: () => void = () => undefined;
    answer(
      'post',
      `${NEWS}/n2/publish`,
      () =>
        new Promise((resolve) => {
          release = () => {
            resolve({});
          };
        }),
    );
    const deleted = answer('delete', `${NEWS}/n1`, refusal(409, 'Già eliminata altrove.'));
    renderAdmin(<NewsPage />);
    await screen.findByText('Inventario');

    await userEvent.click(cardOf('Inventario').getByRole('button', { name: 'Pubblica' }));
    expect(cardOf('Inventario').getByRole('button', { name: 'Elimina' })).toBeDisabled();
    expect(cardOf('Orario estivo').getByRole('button', { name: 'Elimina' })).toBeEnabled();
    release();
    await screen.findByText('Comunicazione pubblicata.');
    expect(cardOf('Inventario').getByRole('button', { name: 'Elimina' })).toBeEnabled();

    await userEvent.click(cardOf('Orario estivo').getByRole('button', { name: 'Elimina' }));
    const question = await screen.findByRole('dialog', {
      name: 'Eliminare la comunicazione “Orario estivo”?',
    });
    await userEvent.click(within(question).getByRole('button', { name: 'Elimina' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Già eliminata altrove.');
    expect(deleted).toHaveLength(1);
    expect(screen.getByText('Orario estivo')).toBeInTheDocument();
  });

  it('reloads on news.changed and hides the writes from plain members', async () => {
    const realtime = testRealtime();
    const loads = answer('get', NEWS, (call) => (call === 1 ? [] : LIST));
    renderAdmin(<NewsPage />, { realtime: realtime.value, role: 'viewer' });
    await screen.findByText('Nessuna comunicazione');
    expect(screen.getByRole('button', { name: 'Nuova comunicazione' })).toBeDisabled();
    realtime.emit('news.changed', { companyId: 'c1' });
    await screen.findByText('Orario estivo');
    expect(loads).toHaveLength(2);
    expect(screen.queryByRole('button', { name: 'Elimina' })).toBeNull();
  });

  it('asks for a company while none is active', async () => {
    renderAdmin(<NewsPage />, { company: false });
    expect(await screen.findByText('Nessuna società selezionata')).toBeInTheDocument();
    await waitFor(() => {
      expect(screen.getByRole('button', { name: 'Nuova comunicazione' })).toBeDisabled();
    });
  });
});
