import { useWorkspace } from '../../core/workspace';
import { Field, Select } from '../kit';

export interface LocationPickerProps {
  value: string | null;
  onChange: (storeId: string | null) => void;
  label?: string;
  /** Adds a first entry "Tutte le sedi" that yields none. */
  allOption?: boolean;
  className?: string;
}

/** A labelled drop-down of the active company's active locations. */
export function LocationPicker({
  value,
  onChange,
  label = 'Sede',
  allOption = false,
  className,
}: LocationPickerProps) {
  const { stores } = useWorkspace();
  const active = stores.filter((store) => store.isActive);
  const none = active.length === 0;
  return (
    <Field label={label} className={className}>
      <Select
        value={none ? '' : (value ?? '')}
        disabled={none}
        onChange={(event) => {
          onChange(event.target.value === '' ? null : event.target.value);
        }}
      >
        {none ? (
          <option value="">Nessuna sede</option>
        ) : (
          <>
            {allOption && <option value="">Tutte le sedi</option>}
            {active.map((store) => (
              <option key={store.id} value={store.id}>
                {store.name}
              </option>
            ))}
          </>
        )}
      </Select>
    </Field>
  );
}
