import { describe, expect, it } from 'vitest';
import { businessDayText, fullAddress, kindInfo, mapLinks, workingHoursText } from './locationText';

const at = (
  address: string | null,
  postalCode: string | null,
  city: string | null,
  province: string | null,
) => ({ address, postalCode, city, province });

describe('full address', () => {
  it.each([
    [at('Via Roma 1', '20121', 'Milano', 'MI'), 'Via Roma 1, 20121 Milano, MI'],
    [at('Via Roma 1', null, 'Milano', null), 'Via Roma 1, Milano'],
    [at(null, '20121', null, 'MI'), '20121, MI'],
    [at(null, null, 'Milano', 'MI'), 'Milano, MI'],
    [at('  ', '', '', ''), ''],
    [at(null, null, null, null), ''],
  ])('%j reads %j', (parts, text) => {
    expect(fullAddress(parts)).toBe(text);
  });
});

describe('map links', () => {
  it('embeds and links the URL-encoded full address on the maps host', () => {
    expect(mapLinks(at('Via Roma 1', '20121', 'Milano', 'MI'))).toEqual({
      embed:
        'https://www.google.com/maps?q=Via%20Roma%201%2C%2020121%20Milano%2C%20MI&hl=it&z=16&output=embed',
      external:
        'https://www.google.com/maps/search/?api=1&query=Via%20Roma%201%2C%2020121%20Milano%2C%20MI',
    });
  });

  it('keeps a hostile address inside the query value', () => {
    const links = mapLinks(at('a&output=x#"><script>', null, null, null));
    expect(links?.embed).toBe(
      'https://www.google.com/maps?q=a%26output%3Dx%23%22%3E%3Cscript%3E&hl=it&z=16&output=embed',
    );
  });

  it.each([at(null, '20121', 'Milano', 'MI'), at('   ', null, 'Milano', null)])(
    'gives no map without a street address (%j)',
    (parts) => {
      expect(mapLinks(parts)).toBeNull();
    },
  );
});

describe('working hours and business day', () => {
  it.each([
    ['09:00', '17:00', '09:00–17:00'],
    ['09:00:00', '17:30:00', '09:00–17:30'],
    ['', '17:00', 'Non impostato'],
    ['09:00', '', 'Non impostato'],
    ['25:99', '06:00', '25:99–06:00'],
  ])('%j to %j reads %j', (workStartTime, workEndTime, text) => {
    expect(workingHoursText({ workStartTime, workEndTime })).toBe(text);
  });

  it.each([
    [null, 'Predefinita'],
    ['05:00:00', '05:00'],
    ['04:30', '04:30'],
  ])('cut-off %j reads %j', (cutoff, text) => {
    expect(businessDayText(cutoff)).toBe(text);
  });
});

describe('location kinds', () => {
  it.each([
    ['store', 'Punto vendita', 'accent'],
    ['warehouse', 'Magazzino', 'info'],
    ['office', 'Ufficio', 'neutral'],
    ['other', 'Altro', 'neutral'],
    ['kiosk', 'Sede', 'neutral'],
    ['', 'Sede', 'neutral'],
  ])('%j is %j with a %s badge', (kind, label, variant) => {
    expect(kindInfo(kind)).toMatchObject({ label, variant });
  });
});
