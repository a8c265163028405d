import { describe, expect, it } from 'vitest';
import { testEmployee } from '../testEmployees';
import { assignedStaff, orderTemplates, sortWorkAreas } from './orders';
import type { ShiftTemplate, WorkArea } from './types';

describe('assigned staff', () => {
  it('lists everyone assigned, whatever the status, by last and first name', () => {
    const employees = [
      testEmployee({ id: '1', firstName: 'Zeno', lastName: 'Bianchi', storeIds: ['m'] }),
      testEmployee({
        id: '2',
        firstName: 'Anna',
        lastName: 'Bianchi',
        storeIds: ['x', 'm'],
        status: 'archived',
      }),
      testEmployee({ id: '3', firstName: 'Ugo', lastName: 'Àlvaro', storeIds: ['m'] }),
      testEmployee({ id: '4', firstName: 'Elsa', lastName: 'Conti', storeIds: ['x'] }),
      testEmployee({
        id: '5',
        firstName: 'Ida',
        lastName: 'conti',
        storeIds: ['m'],
        status: 'suspended',
      }),
    ];
    expect(assignedStaff(employees, 'm').map((e) => e.id)).toEqual(['3', '2', '1', '5']);
    expect(assignedStaff(employees, 'none')).toEqual([]);
  });
});

const area = (id: string, name: string, sortOrder: number): WorkArea => ({
  id,
  code: name.toUpperCase(),
  name,
  sortOrder,
  isActive: true,
});

describe('work areas', () => {
  it('go by order, then by name', () => {
    const areas = [
      area('1', 'Sala', 2),
      area('2', 'Cucina', 1),
      area('3', 'Bar', 2),
      area('4', 'Cassa', -1),
    ];
    expect(sortWorkAreas(areas).map((a) => a.name)).toEqual(['Cassa', 'Cucina', 'Bar', 'Sala']);
  });
});

const template = (id: string, family: string): ShiftTemplate => ({
  id,
  name: id,
  family,
  startTime: '09:00',
  endTime: '17:00',
  breakMinutes: 0,
  weekdays: [],
  isActive: true,
});

describe('shift templates', () => {
  it('put staff templates before till ones, each family in server order', () => {
    const templates = [
      template('c1', 'cash'),
      template('s1', 'staff'),
      template('c2', 'cash'),
      template('s2', 'staff'),
    ];
    expect(orderTemplates(templates).map((t) => t.id)).toEqual(['s1', 's2', 'c1', 'c2']);
  });
});
