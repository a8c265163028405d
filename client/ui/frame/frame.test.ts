import { describe, expect, it } from 'vitest';
import { liveAgeShort, liveDescription, readLiveState } from './liveState';
import { catalogueLabel, isItemActive, searchNavigation } from './navigation';
import { searchShortcutHint } from './shortcutHint';
import { initialsOf, roleLabel } from './userBadge';

describe('live-connection indicator', () => {
  const now = 100_000;
  it.each([
    [
      'online, pulse just now',
      'online',
      now,
      'fresh',
      0,
      'Realtime collegato · ultimo impulso 0 secondi fa',
    ],
    [
      'online, 1 s',
      'online',
      now - 1_500,
      'fresh',
      1,
      'Realtime collegato · ultimo impulso 1 secondo fa',
    ],
    [
      'online, 30 s',
      'online',
      now - 30_999,
      'fresh',
      30,
      'Realtime collegato · ultimo impulso 30 secondi fa',
    ],
    [
      'online, 31 s',
      'online',
      now - 31_000,
      'late',
      31,
      'Realtime in ritardo · ultimo impulso 31 secondi fa',
    ],
    [
      'online, 60 s',
      'online',
      now - 60_000,
      'late',
      60,
      'Realtime in ritardo · ultimo impulso 60 secondi fa',
    ],
    [
      'online, 61 s',
      'online',
      now - 61_000,
      'stale',
      61,
      'Realtime non raggiungibile · ultimo impulso 61 secondi fa',
    ],
    [
      'connecting a second after a pulse',
      'connecting',
      now - 1_000,
      'stale',
      1,
      'Realtime non raggiungibile · ultimo impulso 1 secondo fa',
    ],
    [
      'offline without a pulse',
      'offline',
      null,
      'stale',
      null,
      'Realtime non raggiungibile · ultimo impulso nessun impulso ricevuto',
    ],
  ] as const)('%s', (_, status, pulse, state, age, text) => {
    const reading = readLiveState(status, pulse, now);
    expect(reading).toEqual({ state, age });
    expect(liveDescription(reading)).toBe(text);
  });

  it('shows the age as "{n}s" or a dash', () => {
    expect([liveAgeShort(7), liveAgeShort(null)]).toEqual(['7s', '—']);
  });
});

describe('catalogue search', () => {
  it.each([
    ['pag', ['Pagamenti']],
    ['  PAG ', ['Pagamenti']],
    ['forn', ['Fornitori', 'Fornitori']],
    ['panoramica', ['Panoramica', 'Panoramica']],
    ['impost', ['Impostazioni']],
    ['vendite', []],
    ['zzz', []],
  ])('"%s" finds %j', (query, labels) => {
    expect(searchNavigation(query).map((item) => item.label)).toEqual(labels);
  });

  it('lists every item, children and settings included, for an empty query', () => {
    const all = searchNavigation('');
    expect(all).toHaveLength(36);
    expect(all[0]?.path).toBe('/');
    expect(all.map((i) => i.path)).toContain('/payments/misc');
    expect(all.at(-1)?.path).toBe('/settings');
  });

  it.each([
    ['/quotes', 'Preventivi'],
    ['/', 'Panoramica'],
    ['/integrations', 'Panoramica'],
    ['/payments/misc', 'Varie'],
    ['/settings', 'Impostazioni'],
    ['/nowhere', undefined],
  ])('titles %s as %s', (path, label) => {
    expect(catalogueLabel(path)).toBe(label);
  });

  it.each([
    ['/', '/', true],
    ['/', '/staff', false],
    ['/staff', '/staff/42', true],
    ['/staff', '/staff-requests', false],
    ['/payments', '/payments/staff', true],
  ])('item %s is active on %s: %s', (item, path, active) => {
    expect(isItemActive(item, path)).toBe(active);
  });
});

describe('user badge', () => {
  it.each([
    ['Giulia Bianchi Rossi', 'GB'],
    ['  anna ', 'A'],
    ['', 'MW'],
    [null, 'MW'],
  ])('initials of %j are %s', (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });

  it.each([
    ['owner', 'Titolare'],
    ['admin', 'Amministratore'],
    ['manager', 'Responsabile'],
    ['staff', 'Membro'],
    ['constructor', 'Membro'],
    [null, 'Utente'],
    ['', 'Utente'],
  ])('role %j reads %s', (role, label) => {
    expect(roleLabel(role)).toBe(label);
  });
});

describe('search shortcut hint', () => {
  it.each([
    ['Linux x86_64', 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', 'Ctrl K'],
    ['Win32', 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Ctrl K'],
    ['MacIntel', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', '⌘K'],
    ['iPad', 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)', '⌘K'],
    ['', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', '⌘K'],
    ['', 'Mozilla/5.0 (X11; Linux x86_64)', 'Ctrl K'],
  ])('on %j (%s) reads %s', (platform, userAgent, hint) => {
    expect(searchShortcutHint({ platform, userAgent })).toBe(hint);
  });
});
