import { describe, expect, it } from 'vitest';
import { maskTime, parseTime, stepTime, timePartAt } from './times';

describe('maskTime', () => {
  it.each([
    ['', ''],
    ['1', '1'],
    ['17', '17'],
    ['173', '17:3'],
    ['1730', '17:30'],
    ['17305', '17:30'],
    ['93', '09:3'],
    ['930', '09:30'],
    ['9:', '09:'],
    ['9:5', '09:5'],
    ['17:', '17:'],
    ['09:00:00', '09:00'],
    ['ab12cd34', '12:34'],
    [':30', ':30'],
    ['9 AM', '9'],
  ])('%j → %j', (typed, shown) => {
    expect(maskTime(typed)).toBe(shown);
  });
});

describe('parseTime', () => {
  it.each([
    ['00:00', '00:00'],
    ['23:59', '23:59'],
    ['9:05', '09:05'],
    [' 07:30 ', '07:30'],
    ['9', '09:00'],
    ['17:', '17:00'],
    ['24:00', null],
    ['12:60', null],
    ['17:3', null],
    ['', null],
    [':30', null],
    ['09:00 AM', null],
    ['9.30', null],
  ])('%j → %j', (text, time) => {
    expect(parseTime(text)).toBe(time);
  });
});

describe('stepTime', () => {
  it.each([
    ['09:30', 'hours', 1, '10:30'],
    ['23:30', 'hours', 1, '00:30'],
    ['00:30', 'hours', -1, '23:30'],
    ['09:59', 'minutes', 1, '09:00'],
    ['09:00', 'minutes', -1, '09:59'],
    ['', 'hours', 1, '01:00'],
    ['17:3', 'minutes', -1, '00:59'],
  ] as const)('%s, %s %i → %s', (text, part, delta, time) => {
    expect(stepTime(text, part, delta)).toBe(time);
  });

  it('reads the part from the caret: the hours up to the colon', () => {
    expect([0, 1, 2, 3, 4, 5].map(timePartAt)).toEqual([
      'hours',
      'hours',
      'hours',
      'minutes',
      'minutes',
      'minutes',
    ]);
  });
});
