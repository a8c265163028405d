import { toTimeOfDay } from '../../core/format';
import { numberOrZero, timeBoxValue } from './formValues';
import type { ShiftTemplate } from './types';

export interface ShiftTemplateForm {
  name: string;
  family: string;
  startTime: string;
  endTime: string;
  breakMinutes: string;
  isActive: boolean;
  weekdays: number[];
}

export interface ShiftTemplateBody {
  name: string;
  family: string;
  startTime: string;
  endTime: string;
  breakMinutes: number;
  weekdays: number[];
  isActive: boolean;
}

export const TEMPLATE_FAMILIES = [
  { value: 'staff', label: 'Turno staff' },
  { value: 'cash', label: 'Turno cassa (fiscale)' },
] as const;

/** The form of a template, or the new one: 09:00–17:00, Monday to Friday, active. */
export function shiftTemplateFormFrom(template: ShiftTemplate | null): ShiftTemplateForm {
  if (!template) {
    return {
      name: '',
      family: 'staff',
      startTime: '09:00',
      endTime: '17:00',
      breakMinutes: '0',
      isActive: true,
      weekdays: [1, 2, 3, 4, 5],
    };
  }
  return {
    name: template.name,
    family: template.family,
    startTime: timeBoxValue(template.startTime),
    endTime: timeBoxValue(template.endTime),
    breakMinutes: String(template.breakMinutes),
    isActive: template.isActive,
    weekdays: [...template.weekdays],
  };
}

export function shiftTemplateBody(form: ShiftTemplateForm): ShiftTemplateBody {
  return {
    name: form.name.trim(),
    family: form.family,
    startTime: toTimeOfDay(form.startTime),
    endTime: toTimeOfDay(form.endTime),
    breakMinutes: numberOrZero(form.breakMinutes),
    weekdays: [...form.weekdays],
    isActive: form.isActive,
  };
}
