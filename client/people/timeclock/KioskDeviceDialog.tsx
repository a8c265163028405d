import type { Store } from '../../core/workspace';
import { Field, Select, TextInput } from '../../ui/kit';
import { CreationDialog } from './CreationDialog';

export interface KioskDeviceDialogProps {
  name: string;
  storeId: string;
  onChange: (change: { name?: string; storeId?: string }) => void;
  /** The active locations. */
  stores: readonly Store[];
  busy: boolean;
  error: string | null;
  onClose: () => void;
  onSubmit: () => void;
}

/** Registers a web kiosk; its token is shown once, by `DeviceTokenDialog`. */
export function KioskDeviceDialog({
  name,
  storeId,
  onChange,
  stores,
  busy,
  error,
  onClose,
  onSubmit,
}: KioskDeviceDialogProps) {
  return (
    <CreationDialog
      title="Nuovo dispositivo timbrature"
      description="Il token viene mostrato una sola volta e va configurato sul kiosk."
      submitLabel="Crea dispositivo"
      busyLabel="Creazione…"
      busy={busy}
      error={error}
      onClose={onClose}
      onSubmit={onSubmit}
    >
      <Field label="Nome dispositivo">
        <TextInput
          placeholder="Kiosk ingresso"
          value={name}
          onChange={(event) => {
            onChange({ name: event.target.value });
          }}
        />
      </Field>
      <Field label="Sede">
        <Select
          value={storeId}
          onChange={(event) => {
            onChange({ storeId: event.target.value });
          }}
        >
          {stores.map((store) => (
            <option key={store.id} value={store.id}>
              {store.name}
            </option>
          ))}
        </Select>
      </Field>
    </CreationDialog>
  );
}
