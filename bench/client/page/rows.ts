/** A staff list of the size the benchmark draws, made from a fixed seed. */
export interface BenchRow {
  id: string;
  name: string;
  role: string;
  store: string;
  hours: number;
  hired: Date;
  status: 'active' | 'suspended';
  payCents: number;
}

const firstNames = [
  'Anna',
  'Luca',
  'Marco',
  'Sara',
  'Giulia',
  'Paolo',
  'Elena',
  'Davide',
  'Chiara',
  'Matteo',
];
const lastNames = [
  'Rossi',
  'Bianchi',
  'Verdi',
  'Esposito',
  'Romano',
  'Colombo',
  'Ricci',
  'Marino',
  'Greco',
  'Bruno',
  'Gallo',
  'Conti',
];
const roles = ['Barista', 'Cameriere', 'Cuoco', 'Magazziniere', 'Cassiere', 'Responsabile'];

export function benchRows(count: number): BenchRow[] {
  let seed = 42;
  const next = () => {
    seed = (seed * 1_103_515_245 + 12_345) % 2_147_483_648;
    return seed / 2_147_483_648;
  };
  const pick = <T>(list: readonly T[]): T => list[Math.floor(next() * list.length)] as T;
  return Array.from({ length: count }, (_, index) => ({
    id: `e${index + 1}`,
    name: `${pick(lastNames)} ${pick(firstNames)} ${index + 1}`,
    role: pick(roles),
    store: `Sede ${1 + Math.floor(next() * 24)}`,
    hours: 10 + Math.floor(next() * 31),
    hired: new Date(
      2015 + Math.floor(next() * 11),
      Math.floor(next() * 12),
      1 + Math.floor(next() * 28),
    ),
    status: next() < 0.9 ? 'active' : 'suspended',
    payCents: 90_000 + Math.floor(next() * 250_000),
  }));
}
