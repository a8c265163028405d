import type { AccessWrite, EmployeeAccess } from '../staff';

/** Lower-case letters without i, l, o; upper-case without I, L, O; digits 2 to 9. */
export const PASSWORD_ALPHABET = 'abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ23456789';
export const PASSWORD_LENGTH = 8;

/** Fills an array with random bytes; the platform's cryptographic generator by default. */
export type RandomBytes = (bytes: Uint8Array<ArrayBuffer>) => void;

const cryptoBytes: RandomBytes = (bytes) => {
  crypto.getRandomValues(bytes);
};

/**
 * A password proposal: eight characters of the alphabet, each equally likely. A byte is
 * used only below the largest multiple of the alphabet's size (216), so no character is
 * favoured by the remainder.
 */
export function generatePassword(random: RandomBytes = cryptoBytes): string {
  const size = PASSWORD_ALPHABET.length;
  const limit = Math.floor(256 / size) * size;
  let password = '';
  const bytes = new Uint8Array(16);
  while (password.length < PASSWORD_LENGTH) {
    random(bytes);
    for (const byte of bytes) {
      if (byte >= limit) continue;
      password += PASSWORD_ALPHABET.charAt(byte % size);
      if (password.length === PASSWORD_LENGTH) break;
    }
  }
  return password;
}

export interface AccessForm {
  email: string;
  password: string;
  role: string;
  isStoreManager: boolean;
  storeIds: string[];
  active: boolean;
  workAreaId: string;
}

/** The form from the loaded access; `proposal` is the generated password, if any. */
export function accessFormFrom(access: EmployeeAccess, proposal: string | null): AccessForm {
  return {
    email: access.email ?? '',
    password: proposal ?? '',
    role: access.role ?? 'staff',
    isStoreManager: access.isStoreManager,
    storeIds: [...access.storeIds],
    active: access.active,
    workAreaId: access.workAreaId ?? '',
  };
}

/** A proposal is made only for an employee without a linked account. */
export function needsProposal(access: EmployeeAccess): boolean {
  return (access.email ?? '') === '';
}

const LEVELS: readonly { value: string; label: string }[] = [
  { value: 'staff', label: 'Staff' },
  { value: 'manager', label: 'Responsabile di sede' },
  { value: 'admin', label: 'Amministratore' },
];

/** The access levels offered; "Proprietario" only to keep an owner an owner. */
export function accessLevels(loadedRole: string | null): { value: string; label: string }[] {
  return loadedRole === 'owner'
    ? [{ value: 'owner', label: 'Proprietario' }, ...LEVELS]
    : [...LEVELS];
}

/** A new level: store manager exactly for `manager`, who keeps only the first ticked location. */
export function withLevel(form: AccessForm, role: string): AccessForm {
  const manager = role === 'manager';
  return {
    ...form,
    role,
    isStoreManager: manager,
    storeIds: manager ? form.storeIds.slice(0, 1) : form.storeIds,
  };
}

/** Ticks or unticks one location. */
export function withStore(form: AccessForm, storeId: string, ticked: boolean): AccessForm {
  const others = form.storeIds.filter((id) => id !== storeId);
  return { ...form, storeIds: ticked ? [...others, storeId] : others };
}

/** The body of the save: an empty e-mail unlinks the account and sends no level. */
export function accessBody(form: AccessForm): AccessWrite {
  const email = form.email.trim();
  const password = form.password.trim();
  return {
    email: email === '' ? null : email,
    password: password === '' ? null : password,
    companyRole: email === '' ? null : form.role,
    isStoreManager: form.isStoreManager,
    storeIds: form.storeIds,
    active: form.active,
    workAreaId: form.workAreaId === '' ? null : form.workAreaId,
  };
}
