import { formatDayHeader } from '../../core/format';

/** "Lun 05 Gen": the it-IT day header with each word's first letter upper-cased. */
export function dayHeading(day: Date): string {
  return formatDayHeader(day).replace(
    /(^|\s)(\p{L})/gu,
    (_all, space: string, letter: string) => `${space}${letter.toUpperCase()}`,
  );
}
