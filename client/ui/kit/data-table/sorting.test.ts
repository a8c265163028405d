import { describe, expect, it } from 'vitest';
import { compareValues, nextSorting, sortedOrder, sortValue } from './sorting';

describe('compareValues', () => {
  it.each([
    ['Sede 2', 'Sede 10', -1],
    ['file10b', 'file10a', 1],
    ['alpha', 'ALPHA', 0],
    ['Èlia', 'elia', 0],
    ['Èlia', 'Emma', -1],
    ['Sede 007', 'Sede 7', 0],
    ['Sede 9', 'Sede 10a', -1],
    ['10', 'a', -1],
    ['', 'a', 1],
    [2, 10, -1],
    [new Date(2026, 0, 2), new Date(2026, 0, 1), 1],
    [false, true, -1],
  ])('%j vs %j → %i', (a, b, sign) => {
    expect(Math.sign(compareValues(a, b))).toBe(sign);
  });
});

describe('sortedOrder', () => {
  it('puts empty values last in both directions', () => {
    const values = ['b', null, 'a', '', undefined, 'c'];
    const keys = values.map(sortValue);
    expect(sortedOrder(6, [{ id: 'x', desc: false }], () => keys)).toEqual([2, 0, 5, 1, 3, 4]);
    expect(sortedOrder(6, [{ id: 'x', desc: true }], () => keys)).toEqual([5, 0, 2, 1, 3, 4]);
  });
});

describe('nextSorting', () => {
  it.each([
    ['first click, text', [], 'a', false, false, [{ id: 'a', desc: false }]],
    ['first click, number', [], 'n', true, false, [{ id: 'n', desc: true }]],
    ['second click', [{ id: 'a', desc: false }], 'a', false, false, [{ id: 'a', desc: true }]],
    ['third click', [{ id: 'a', desc: true }], 'a', false, false, []],
    [
      'plain click on another',
      [{ id: 'a', desc: false }],
      'b',
      false,
      false,
      [{ id: 'b', desc: false }],
    ],
    [
      'shift adds',
      [{ id: 'a', desc: false }],
      'n',
      true,
      true,
      [
        { id: 'a', desc: false },
        { id: 'n', desc: true },
      ],
    ],
    [
      'shift reverses in place',
      [
        { id: 'n', desc: true },
        { id: 'a', desc: false },
      ],
      'n',
      true,
      true,
      [
        { id: 'n', desc: false },
        { id: 'a', desc: false },
      ],
    ],
    [
      'shift removes',
      [
        { id: 'a', desc: false },
        { id: 'n', desc: false },
      ],
      'n',
      true,
      true,
      [{ id: 'a', desc: false }],
    ],
  ])('%s', (_name, current, id, firstDesc, addKey, expected) => {
    expect(nextSorting(current, id, firstDesc, addKey)).toEqual(expected);
  });
});
