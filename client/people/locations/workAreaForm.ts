import { numberOrZero } from './formValues';
import type { WorkArea } from './types';

export interface WorkAreaForm {
  code: string;
  name: string;
  sortOrder: string;
  isActive: boolean;
}

export interface WorkAreaBody {
  code: string;
  name: string;
  sortOrder: number;
  isActive: boolean;
}

export function workAreaFormFrom(area: WorkArea | null): WorkAreaForm {
  if (!area) return { code: '', name: '', sortOrder: '0', isActive: true };
  return {
    code: area.code,
    name: area.name,
    sortOrder: String(area.sortOrder),
    isActive: area.isActive,
  };
}

export function workAreaBody(form: WorkAreaForm): WorkAreaBody {
  return {
    code: form.code.trim().toUpperCase(),
    name: form.name.trim(),
    sortOrder: numberOrZero(form.sortOrder),
    isActive: form.isActive,
  };
}
