import { describe, expect, it } from 'vitest';
import { employeeInitials, employeeStatusBadge } from './employeeLabels';
import {
  BLANK_EMPLOYEE_FORM,
  assignedStoreIds,
  employeeBody,
  employeeFormFrom,
  toggleStore,
  type EmployeeForm,
} from './employeeForm';
import { jobTitleLabels, jobTitleOptions } from './jobTitles';
import { testEmployee } from '../testEmployees';
import { toEmployees } from './readers';

const form = (change: Partial<EmployeeForm> = {}): EmployeeForm => ({
  ...BLANK_EMPLOYEE_FORM,
  employeeCode: ' M005 ',
  firstName: ' Mario ',
  lastName: 'Rossi ',
  ...change,
});

describe('employee body', () => {
  it('trims texts, upper-cases the INPS code and sends empty optional texts as null', () => {
    const body = employeeBody(
      form({
        inpsCode: ' ab12 ',
        email: '  ',
        phone: ' +39 333 ',
        jobTitle: '',
        hiredAt: '2024-03-01',
      }),
      null,
    );
    expect(body).toEqual({
      employeeCode: 'M005',
      inpsCode: 'AB12',
      firstName: 'Mario',
      lastName: 'Rossi',
      email: null,
      phone: '+39 333',
      jobTitle: null,
      hiredAt: '2024-03-01',
      status: 'active',
      storeIds: [],
      pin: null,
    });
    expect(employeeBody(form({ inpsCode: '   ' }), null).inpsCode).toBeNull();
    expect(employeeBody(form(), null).hiredAt).toBeNull();
  });

  it.each([
    ['create, empty PIN', null, '', { pin: null }],
    ['create, spaces only', null, '   ', { pin: null }],
    ['create, typed PIN', null, ' 1234 ', { pin: '1234' }],
    ['edit, empty PIN', testEmployee({ hasPin: true }), '', {}],
    ['edit, spaces only', testEmployee({ hasPin: true }), '   ', {}],
    ['edit, new PIN', testEmployee({ hasPin: true }), ' 9876', { pin: '9876' }],
  ])('%s', (_case, editing, pin, expected) => {
    const body = employeeBody(form({ pin }), editing);
    const sent = 'pin' in body ? { pin: body.pin } : {};
    expect(sent).toEqual(expected);
  });

  it('keeps assigned locations in stored order, deactivated ones included, and appends new ones', () => {
    // "closed" has no checkbox (deactivated location) but stays ticked in the form.
    const editing = testEmployee({ storeIds: ['b', 'closed', 'a'] });
    let ticked = employeeFormFrom(editing).storeIds;
    ticked = toggleStore(ticked, 'c'); // tick a new one
    ticked = toggleStore(ticked, 'b'); // untick
    ticked = toggleStore(ticked, 'b'); // and tick again: it goes back to its stored place
    ticked = toggleStore(ticked, 'd');
    expect(ticked).toEqual(['closed', 'a', 'c', 'b', 'd']);
    expect(employeeBody(form({ storeIds: ticked }), editing).storeIds).toEqual([
      'b',
      'closed',
      'a',
      'c',
      'd',
    ]);
    expect(assignedStoreIds(['a', 'b'], ['b'])).toEqual(['b']);
  });

  it('fills the form from a record: null values become empty text and the PIN box starts empty', () => {
    const filled = employeeFormFrom(
      testEmployee({ inpsCode: null, email: null, hiredAt: null, jobTitle: null, hasPin: true }),
    );
    expect(filled).toMatchObject({ inpsCode: '', email: '', hiredAt: '', jobTitle: '', pin: '' });
    expect(employeeFormFrom(null)).toEqual(BLANK_EMPLOYEE_FORM);
  });
});

describe('job titles', () => {
  const lookups = [
    { code: 'sizes', items: [{ id: '1', label: 'M', isActive: true }] },
    {
      code: 'job_titles',
      items: [
        { id: '1', label: 'Barista', isActive: true },
        { id: '2', label: 'Cassiere', isActive: false },
        { id: '3', label: 'Cuoco', isActive: true },
        'broken',
      ],
    },
  ];

  it('offers the active labels of the job_titles list in list order', () => {
    expect(jobTitleLabels(lookups)).toEqual(['Barista', 'Cuoco']);
    expect(jobTitleLabels(null)).toEqual([]);
    expect(jobTitleLabels([{ code: 'job_titles', items: 'x' }])).toEqual([]);
  });

  it.each([
    ['', ['Non impostato', 'Barista', 'Cuoco']],
    ['Cuoco', ['Non impostato', 'Barista', 'Cuoco']],
    // Inactive or removed from the list: kept, marked as not in the list.
    ['Cassiere', ['Non impostato', 'Barista', 'Cuoco', 'Cassiere (non in lista)']],
  ])('current %j gives %j', (current, labels) => {
    const options = jobTitleOptions(jobTitleLabels(lookups), current);
    expect(options.map((o) => o.label)).toEqual(labels);
    expect(options.at(-1)?.value).toBe(current || 'Cuoco');
  });
});

describe('employee records from the server', () => {
  it('reads a partial record with null names and keeps only elements with an id', () => {
    const [employee, ...rest] = toEmployees([
      { id: 7, firstName: null, lastName: null, storeIds: ['s1', 2, null], status: 'left' },
      { firstName: 'Senza id' },
      'x',
    ]);
    expect(rest).toEqual([]);
    expect(employee).toMatchObject({
      id: '7',
      firstName: '',
      lastName: '',
      employeeCode: '',
      email: null,
      storeIds: ['s1', '2'],
      storeNames: [],
      hasPin: false,
    });
    expect(employee && employeeInitials(employee)).toBe('');
    expect(employeeStatusBadge('left')).toEqual({ label: 'Archiviato', variant: 'neutral' });
    expect(toEmployees({ message: 'no' })).toEqual([]);
  });

  it.each([
    ['mario', 'rossi', true, 'MR'],
    ['mario', 'rossi', false, 'mr'],
    ['', 'Rossi', true, 'R'],
    ['Émile', 'Ørsted', true, 'ÉØ'],
  ])('initials of %j %j (upper-cased %s) are %j', (firstName, lastName, upper, initials) => {
    expect(employeeInitials({ firstName, lastName }, upper)).toBe(initials);
  });
});
