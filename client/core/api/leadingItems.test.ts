import { describe, expect, it } from 'vitest';
import { leadingItems } from './leadingItems';

describe('leadingItems', () => {
  it.each<[string, string, number, unknown[] | null]>([
    [
      'the first elements of a longer array',
      '[{"a":1},{"a":2},{"a":3},{"a"',
      2,
      [{ a: 1 }, { a: 2 }],
    ],
    ['an element still arriving is not one', '[{"a":1},{"a":2', 2, null],
    ['a closed array is left to the whole answer', '[{"a":1},{"a":2}]', 2, null],
    ['white space around the text', ' \n[ {"a":1} , {"a":2} ,', 2, [{ a: 1 }, { a: 2 }]],
    [
      'brackets, braces, commas and quotes inside text',
      '[{"n":"a,]}\\"{["},{"n":"\\\\"},{"n":"x"},',
      2,
      [{ n: 'a,]}"{[' }, { n: '\\' }],
    ],
    [
      'nested arrays and objects',
      '[{"l":[1,2],"o":{"p":[3]}},[4,5],',
      2,
      [{ l: [1, 2], o: { p: [3] } }, [4, 5]],
    ],
    ['numbers, text and null as elements', '[1,"b",null,', 3, [1, 'b', null]],
    ['not an array', '{"a":[1,2,3]}', 1, null],
    ['nothing yet', '', 1, null],
    ['a broken element', '[{"a":},{"a":2},', 1, null],
  ])('%s', (_name, text, count, expected) => {
    expect(leadingItems(text, count)).toEqual(expected);
  });
});
