import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { apiClient } from '../core/api';
import { AppErrorBoundary, LocationPicker } from '../ui/frame';
import { AppRoutes } from './AppRoutes';
import { renderInApp, testAuth, testCompany, testRealtime, testWorkspace } from '../test/harness';

const at = () => screen.getByTestId('location').textContent;

describe('route table', () => {
  it.each([
    ['/stores/x', '/locations'],
    ['/stores', '/locations'],
    ['/payments', '/payments/staff'],
    ['/settings/store', '/settings/locations'],
    ['/settings/timbrature', '/settings/timbrature/policy'],
    ['/settings/integrazioni', '/integrations'],
    ['/settings/integrazioni/sumup', '/integrations/sumup'],
    ['/settings/sicurezza/vault', '/password-vault'],
    ['/settings/whatever', '/settings'],
    ['/settings/timbrature/nope', '/settings'],
    ['/settings/sicurezza', '/settings/sicurezza'],
    ['/quotes', '/quotes'],
  ])('%s ends on %s', async (from, to) => {
    renderInApp(<AppRoutes />, { path: from });
    await waitFor(() => {
      expect(at()).toBe(to);
    });
  });

  it.each([
    ['/quotes', 'Preventivi'],
    ['/anything/else', 'Modulo'],
    ['/payments/misc', 'Varie'],
  ])('%s shows the placeholder titled %s', (path, title) => {
    renderInApp(<AppRoutes />, { path });
    expect(screen.getByRole('heading', { level: 1, name: title })).toBeInTheDocument();
    expect(screen.getByText(`${title} in preparazione`)).toBeInTheDocument();
  });

  it('sends a visitor without a session to the sign-in screen', async () => {
    renderInApp(<AppRoutes />, { path: '/staff', auth: testAuth({ user: null }) });
    await waitFor(() => {
      expect(at()).toBe('/login');
    });
    expect(screen.getByRole('heading', { name: 'Accedi' })).toBeInTheDocument();
  });

  it('shows the spinner while the session is not known', () => {
    renderInApp(<AppRoutes />, { path: '/staff', auth: testAuth({ ready: false, user: null }) });
    expect(screen.getByText('Caricamento Area ERP…')).toBeInTheDocument();
  });
});

describe('global search', () => {
  it('opens with Ctrl+K, filters to "Pagamenti" and opens it with Enter', async () => {
    const user = userEvent.setup();
    renderInApp(<AppRoutes />, { path: '/staff' });
    await user.keyboard('{Control>}k{/Control}');
    const dialog = await screen.findByRole('dialog', { name: 'Ricerca globale' });
    await waitFor(() => {
      expect(screen.getByPlaceholderText('Cerca moduli, clienti, documenti…')).toHaveFocus();
    });
    await user.keyboard('pag');
    const options = within(dialog).getAllByRole('option');
    expect(options.map((o) => o.textContent)).toEqual(['Pagamenti/payments']);
    await user.keyboard('{Enter}');
    expect(dialog).not.toBeInTheDocument();
    expect(at()).toBe('/payments/staff');
  });

  it('keeps the last entry highlighted on Arrow Down and says when nothing matches', async () => {
    const user = userEvent.setup();
    renderInApp(<AppRoutes />, { path: '/' });
    await user.click(screen.getByRole('button', { name: 'Cerca' }));
    const dialog = await screen.findByRole('dialog', { name: 'Ricerca globale' });
    await user.type(within(dialog).getByRole('textbox'), 'forn');
    await user.keyboard('{ArrowDown}{ArrowDown}{ArrowDown}');
    const options = within(dialog).getAllByRole('option');
    expect(options.map((o) => o.getAttribute('aria-selected'))).toEqual(['false', 'true']);
    await user.type(within(dialog).getByRole('textbox'), 'xyz');
    expect(screen.getByText('Nessun risultato per “fornxyz”.')).toBeInTheDocument();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('scrolls the highlighted entry into view and keeps Tab inside the dialog', async () => {
    const user = userEvent.setup();
    const scrolled = vi.spyOn(Element.prototype, 'scrollIntoView');
    renderInApp(<AppRoutes />, { path: '/' });
    await user.click(screen.getByRole('button', { name: 'Cerca' }));
    const dialog = await screen.findByRole('dialog', { name: 'Ricerca globale' });
    const input = within(dialog).getByRole('textbox');
    await waitFor(() => {
      expect(input).toHaveFocus();
    });
    await user.keyboard('{ArrowDown}{ArrowDown}{ArrowDown}');
    const third = within(dialog).getAllByRole('option')[3];
    expect(third).toHaveAttribute('aria-selected', 'true');
    expect(scrolled.mock.contexts.at(-1)).toBe(third);

    const list = within(dialog).getByRole('listbox', { name: 'Risultati della ricerca' });
    await user.tab();
    expect(list).toHaveFocus();
    await user.tab();
    expect(input).toHaveFocus();
    await user.tab({ shift: true });
    expect(list).toHaveFocus();
    scrolled.mockRestore();
  });
});

describe('sidebar', () => {
  it('collapses an open group whose child is active without leaving the page', async () => {
    const user = userEvent.setup();
    renderInApp(<AppRoutes />, { path: '/payments/misc' });
    const group = screen.getByRole('button', { name: 'Pagamenti' });
    expect(group).toHaveAttribute('aria-expanded', 'true');
    await user.click(group);
    expect(group).toHaveAttribute('aria-expanded', 'false');
    expect(at()).toBe('/payments/misc');
    await user.click(group);
    expect(group).toHaveAttribute('aria-expanded', 'true');
    expect(at()).toBe('/payments/staff');
  });

  it.each([
    ['while the companies load', true, false],
    ['when the user has none', false, true],
  ])('says "Nessuna società" only when known: %s', (_, companiesLoading, says) => {
    const workspace = testWorkspace({ companies: [], activeCompanyId: '', companiesLoading });
    renderInApp(<AppRoutes />, { path: '/', workspace });
    const sidebar = within(screen.getByRole('complementary', { name: 'Navigazione' }));
    expect(sidebar.queryAllByText('Nessuna società')).toHaveLength(says ? 1 : 0);
  });
});

describe('notifications bell', () => {
  const company = testCompany('c1', 'Alfa');
  const workspace = testWorkspace({ companies: [company], activeCompanyId: 'c1' });

  it('shows "9+" for 12 unread and reloads on a change event', async () => {
    const get = vi.spyOn(apiClient, 'get').mockResolvedValue({
      items: [
        {
          id: 'n1',
          title: 'Nuova richiesta',
          body: 'Ferie',
          createdAt: '2026-03-05T10:00:00Z',
          readAt: null,
        },
      ],
      unreadCount: 12,
    });
    const realtime = testRealtime();
    renderInApp(<AppRoutes />, { path: '/', workspace, realtime: realtime.value });
    const bell = await screen.findByRole('button', { name: 'Notifiche, 12 non lette' });
    expect(bell).toHaveTextContent('9+');
    expect(get).toHaveBeenCalledWith('/companies/c1/notifications');
    realtime.emit('notification.changed');
    realtime.emit('$resync');
    await waitFor(() => {
      expect(get).toHaveBeenCalledTimes(3);
    });
  });

  it('offers "Riprova" after a failed load', async () => {
    const get = vi.spyOn(apiClient, 'get').mockRejectedValueOnce(new Error('HTTP 500'));
    get.mockResolvedValue({ items: [], unreadCount: 0 });
    const user = userEvent.setup();
    renderInApp(<AppRoutes />, { path: '/', workspace });
    await user.click(await screen.findByRole('button', { name: 'Notifiche' }));
    const retry = await screen.findByRole('button', { name: 'Riprova' });
    // Nothing is known about the notifications yet: no "Tutto letto" beside the error.
    expect(screen.queryByText('Tutto letto')).not.toBeInTheDocument();
    await user.click(retry);
    expect(await screen.findByText('Nessuna notifica.')).toBeInTheDocument();
    expect(screen.getByText('Tutto letto')).toBeInTheDocument();
  });
});

describe('user menu', () => {
  it.each([
    ['Chiudi sessione', false],
    ['Esci e dimentica questo dispositivo', true],
  ])('"%s" signs out with forgetDevice %s', async (action, forgetDevice) => {
    const user = userEvent.setup();
    const auth = testAuth();
    renderInApp(<AppRoutes />, { path: '/', auth });
    await user.click(screen.getByRole('button', { name: /^Profilo utente/ }));
    expect(
      screen.getByText(
        'Uscendo il dispositivo resta memorizzato: al prossimo accesso basta la password.',
      ),
    ).toBeInTheDocument();
    await user.click(screen.getByRole('menuitem', { name: action }));
    expect(auth.logout).toHaveBeenCalledWith({ forgetDevice });
  });

  it('names the button by the text it shows', async () => {
    window.innerWidth = 1400;
    const auth = testAuth();
    renderInApp(<AppRoutes />, { path: '/', auth });
    const button = await screen.findByRole('button', { name: /Anna Verdi/ });
    expect(button).toHaveAccessibleName('Profilo utente: Anna Verdi, Amministratore');
  });
});

describe('last-resort error screen', () => {
  it('replaces a failed rendering and logs it', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    function Broken(): never {
      throw new Error('boom');
    }
    renderInApp(
      <AppErrorBoundary>
        <Broken />
      </AppErrorBoundary>,
    );
    expect(screen.getByText('Si è verificato un errore imprevisto')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Ricarica' })).toBeInTheDocument();
    expect(error).toHaveBeenCalledWith('Unhandled UI error', expect.any(Error), expect.anything());
  });
});

describe('LocationPicker', () => {
  const stores = [
    { id: 's1', name: 'Centro', isActive: true },
    { id: 's2', name: 'Chiusa', isActive: false },
    { id: 's3', name: 'Porto', isActive: true },
  ];
  it.each([
    [stores, false, ['Centro', 'Porto'], false],
    [stores, true, ['Tutte le sedi', 'Centro', 'Porto'], false],
    [[stores[1]], true, ['Nessuna sede'], true],
  ])('lists %j (all %s) as %j', (list, allOption, labels, disabled) => {
    renderInApp(<LocationPicker value={null} onChange={vi.fn()} allOption={allOption} />, {
      workspace: testWorkspace({ stores: list as typeof stores }),
    });
    const select = screen.getByRole('combobox', { name: 'Sede' });
    expect([...select.querySelectorAll('option')].map((o) => o.textContent)).toEqual(labels);
    expect(select).toHaveProperty('disabled', disabled);
  });

  it('yields none for "Tutte le sedi"', async () => {
    const onChange = vi.fn();
    const user = userEvent.setup();
    renderInApp(<LocationPicker value="s1" onChange={onChange} allOption label="Punto" />, {
      workspace: testWorkspace({ stores }),
    });
    const select = screen.getByRole('combobox', { name: 'Punto' });
    await user.selectOptions(select, 'Porto');
    await user.selectOptions(select, 'Tutte le sedi');
    expect(onChange.mock.calls).toEqual([['s3'], [null]]);
  });
});
