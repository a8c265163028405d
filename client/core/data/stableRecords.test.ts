import { describe, expect, it } from 'vitest';
import { keepUnchanged, sameData } from './stableRecords';

interface Rec {
  id: string;
  name: string;
  stores: string[];
}
const rec = (id: string, name = id, stores: string[] = ['s1']): Rec => ({ id, name, stores });
const key = (record: Rec) => record.id;

describe('sameData', () => {
  it.each([
    [1, 1, true],
    ['a', 'b', false],
    [null, null, true],
    [null, {}, false],
    [[1, [2]], [1, [2]], true],
    [[1, 2], [1], false],
    [{ a: 1, b: [1] }, { b: [1], a: 1 }, true],
    [{ a: 1 }, { a: 1, b: undefined }, false],
    [{ a: undefined }, { b: undefined }, false],
    [[], {}, false],
  ])('%j and %j: %s', (a, b, same) => {
    expect(sameData(a, b)).toBe(same);
  });
});

describe('keepUnchanged', () => {
  it('gives back the previous list itself when nothing changed', () => {
    const previous = [rec('a'), rec('b')];
    expect(keepUnchanged(previous, [rec('a'), rec('b')], key)).toBe(previous);
  });

  it('keeps unchanged records and takes changed, new and moved ones', () => {
    const previous = [rec('a'), rec('b'), rec('c')];
    const next = [rec('c'), rec('a', 'A'), rec('b', 'b', ['s1', 's2']), rec('d')];
    const kept = keepUnchanged(previous, next, key);
    expect(kept).not.toBe(previous);
    expect(kept[0]).toBe(previous[2]);
    expect(kept.slice(1)).toEqual(next.slice(1));
    expect(kept[1]).toBe(next[1]);
    expect(kept[2]).toBe(next[2]);
    expect(kept[3]).toBe(next[3]);
  });

  it('takes a shorter list as a change', () => {
    const previous = [rec('a'), rec('b')];
    const kept = keepUnchanged(previous, [rec('a')], key);
    expect(kept).toHaveLength(1);
    expect(kept[0]).toBe(previous[0]);
  });
});
