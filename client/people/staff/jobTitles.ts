import { isRecord, readFlag, readText } from '../../core/data';

export const JOB_TITLES_LIST = 'job_titles';

/** The labels of the active items of the `job_titles` list in a `/lookups` answer, in list order. */
export function jobTitleLabels(lookups: unknown): string[] {
  if (!Array.isArray(lookups)) return [];
  const list: unknown = lookups.find(
    (candidate) => isRecord(candidate) && candidate.code === JOB_TITLES_LIST,
  );
  if (!isRecord(list) || !Array.isArray(list.items)) return [];
  return list.items.flatMap((item) =>
    isRecord(item) && readFlag(item.isActive) && readText(item.label) !== ''
      ? [readText(item.label)]
      : [],
  );
}

export interface ChoiceOption {
  value: string;
  label: string;
}

/**
 * The job-title choices: "Non impostato", the list's labels, and the current value as
 * "{value} (non in lista)" when the list does not offer it, so it is kept on save.
 */
export function jobTitleOptions(labels: readonly string[], current: string): ChoiceOption[] {
  const options: ChoiceOption[] = [
    { value: '', label: 'Non impostato' },
    ...labels.map((label) => ({ value: label, label })),
  ];
  if (current !== '' && !labels.includes(current)) {
    options.push({ value: current, label: `${current} (non in lista)` });
  }
  return options;
}
