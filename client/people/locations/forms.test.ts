import { describe, expect, it } from 'vitest';
import { BLANK_LOCATION_FORM, locationBody, locationFormFrom } from './locationForm';
import { shiftTemplateBody, shiftTemplateFormFrom } from './shiftTemplateForm';
import { toLocations } from './readers';
import { workAreaBody, workAreaFormFrom } from './workAreaForm';

describe('location body', () => {
  it('sends a new location with its defaults: Europe/Rome, cut-off 05:00, token 0', () => {
    const result = locationBody({ ...BLANK_LOCATION_FORM, code: ' MI-01 ', name: ' Milano ' });
    expect(result).toEqual({
      ok: true,
      body: {
        code: 'MI-01',
        name: 'Milano',
        kind: 'store',
        address: null,
        city: null,
        postalCode: null,
        province: null,
        timezone: 'Europe/Rome',
        businessDayCutoff: '05:00',
        workStartTime: '',
        workEndTime: '',
        gettoneCents: 0,
        isActive: true,
      },
    });
  });

  it('sends a cleared cut-off as null and a cleared time zone as Europe/Rome', () => {
    const result = locationBody({ ...BLANK_LOCATION_FORM, businessDayCutoff: ' ', timezone: '' });
    expect(result.ok && result.body).toMatchObject({
      businessDayCutoff: null,
      timezone: 'Europe/Rome',
    });
  });

  it.each([
    ['2,50', 250],
    ['2.5', 250],
    ['', 0],
    ['  ', 0],
    ['0,005', 1],
  ])('token %j is sent as %i cents', (gettone, cents) => {
    const result = locationBody({ ...BLANK_LOCATION_FORM, gettone });
    expect(result.ok && result.body.gettoneCents).toBe(cents);
  });

  it.each(['abc', '1.500,00', '2,5,0'])('token %j stops the save with a field error', (gettone) => {
    expect(locationBody({ ...BLANK_LOCATION_FORM, gettone })).toEqual({
      ok: false,
      gettoneError: 'Importo non valido.',
    });
  });
});

describe('location form from a record', () => {
  const [location] = toLocations([
    {
      id: 'l1',
      code: 'MI',
      name: 'Milano',
      kind: 'kiosk',
      businessDayCutoff: '04:30:00',
      workStartTime: '25:99',
      workEndTime: '18:00:00',
      gettoneCents: 0,
      isActive: true,
    },
  ]);

  it('cuts times to HH:MM, leaves unreadable times and a zero token empty, keeps an unknown kind', () => {
    expect(location && locationFormFrom(location)).toMatchObject({
      kind: 'kiosk',
      address: '',
      timezone: 'Europe/Rome',
      businessDayCutoff: '04:30',
      workStartTime: '',
      workEndTime: '18:00',
      gettone: '',
    });
  });

  it.each([
    [250, '2,50'],
    [100000, '1000,00'],
  ])('token of %i cents opens as %j', (gettoneCents, text) => {
    const [withToken] = toLocations([{ id: 'l', gettoneCents }]);
    expect(withToken && locationFormFrom(withToken).gettone).toBe(text);
  });

  it('opens a null cut-off as an empty box', () => {
    const [open] = toLocations([{ id: 'l', businessDayCutoff: null }]);
    expect(open && locationFormFrom(open).businessDayCutoff).toBe('');
  });
});

describe('work area and template bodies', () => {
  it.each([
    ['3', 3],
    ['', 0],
    ['abc', 0],
    ['-2', -2],
    ['1.7', 1],
  ])('order %j is sent as %i', (sortOrder, sent) => {
    const body = workAreaBody({ code: ' bar ', name: ' Bar ', sortOrder, isActive: true });
    expect(body).toEqual({ code: 'BAR', name: 'Bar', sortOrder: sent, isActive: true });
  });

  it('starts a new area at order 0, active', () => {
    expect(workAreaFormFrom(null)).toEqual({ code: '', name: '', sortOrder: '0', isActive: true });
  });

  it('starts a new template at 09:00–17:00, Monday to Friday, and sends HH:MM times', () => {
    const blank = shiftTemplateFormFrom(null);
    expect(blank).toEqual({
      name: '',
      family: 'staff',
      startTime: '09:00',
      endTime: '17:00',
      breakMinutes: '0',
      isActive: true,
      weekdays: [1, 2, 3, 4, 5],
    });
    expect(
      shiftTemplateBody({
        ...blank,
        name: ' Notte ',
        startTime: '22:00',
        endTime: '06:00',
        breakMinutes: '',
      }),
    ).toEqual({
      name: 'Notte',
      family: 'staff',
      startTime: '22:00',
      endTime: '06:00',
      breakMinutes: 0,
      weekdays: [1, 2, 3, 4, 5],
      isActive: true,
    });
  });

  it('opens a stored template with times cut to HH:MM', () => {
    const form = shiftTemplateFormFrom({
      id: 't',
      name: 'Notte',
      family: 'cash',
      startTime: '22:00:00',
      endTime: '06:00:00',
      breakMinutes: 30,
      weekdays: [5, 6],
      isActive: false,
    });
    expect(form).toMatchObject({ startTime: '22:00', endTime: '06:00', breakMinutes: '30' });
  });
});
