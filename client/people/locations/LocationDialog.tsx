import { useState } from 'react';
import { withCurrencySymbol } from '../../core/format';
import { useWorkspace } from '../../core/workspace';
import {
  CheckField,
  Field,
  FormDialog,
  Select,
  TextInput,
  TimeField,
  recordDialog,
  useCompanySave,
  useFormState,
} from '../../ui/kit';
import { isKnownKind, kindInfo, LOCATION_KINDS } from './locationText';
import { locationBody, locationFormFrom, type LocationForm } from './locationForm';
import { LocationService } from './LocationService';
import type { Location } from './types';

/** The server's length limits, so a box takes no more than will be saved. */
const MAX_LENGTH = {
  code: 50,
  name: 120,
  address: 200,
  city: 100,
  short: 64,
  province: 4,
} as const;

export interface LocationDialogProps {
  open: boolean;
  /** The location to edit; none creates a new one. */
  location?: Location | null;
  onClose: () => void;
  /** Called after a successful save; the workspace's locations are already reloading. */
  onSaved: () => void;
}

/** Creates or edits a location. */
export const LocationDialog = recordDialog(LocationEditor, (props) => props.location?.id);

function LocationEditor({ location = null, onClose, onSaved }: LocationDialogProps) {
  const { reloadStores } = useWorkspace();
  const {
    form,
    setField,
    bind: text,
  } = useFormState<LocationForm>(() => locationFormFrom(location));
  const [gettoneError, setGettoneError] = useState<string | null>(null);
  const {
    saving,
    error,
    submit: saveWith,
  } = useCompanySave('Impossibile salvare la sede.', () => {
    reloadStores();
    onSaved();
    onClose();
  });

  const submit = () => {
    const result = locationBody(form);
    if (!result.ok) {
      setGettoneError(result.gettoneError);
      return;
    }
    setGettoneError(null);
    saveWith((companyId) =>
      location
        ? LocationService.updateLocation(companyId, location.id, result.body)
        : LocationService.createLocation(companyId, result.body),
    );
  };

  return (
    <FormDialog
      title={location ? 'Modifica sede' : 'Nuova sede'}
      description="La sede eredita le impostazioni della società e può avere override previsti."
      submitLabel="Salva sede"
      wide
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field label="Codice">
        <TextInput
          placeholder="MILANO-01"
          autoComplete="off"
          maxLength={MAX_LENGTH.code}
          {...text('code')}
        />
      </Field>
      <Field label="Nome">
        <TextInput
          placeholder="Mirtel Milano"
          autoComplete="off"
          maxLength={MAX_LENGTH.name}
          {...text('name')}
        />
      </Field>
      <Field
        label="Tipo di sede"
        hint="Determina come la sede viene usata nei report e nelle integrazioni."
      >
        <Select {...text('kind')}>
          {LOCATION_KINDS.map((kind) => (
            <option key={kind.value} value={kind.value}>
              {kind.info.label}
            </option>
          ))}
          {!isKnownKind(form.kind) && (
            <option value={form.kind}>{kindInfo(form.kind).label}</option>
          )}
        </Select>
      </Field>
      <CheckField
        label="Stato"
        text="Sede attiva"
        checked={form.isActive}
        onChange={(isActive) => {
          setField('isActive', isActive);
        }}
      />
      <Field label="Indirizzo">
        <TextInput
          placeholder="Via, numero civico"
          maxLength={MAX_LENGTH.address}
          {...text('address')}
        />
      </Field>
      <Field label="Città">
        <TextInput maxLength={MAX_LENGTH.city} {...text('city')} />
      </Field>
      <Field label="CAP">
        <TextInput maxLength={MAX_LENGTH.short} {...text('postalCode')} />
      </Field>
      <Field label="Provincia">
        <TextInput maxLength={MAX_LENGTH.province} {...text('province')} />
      </Field>
      <Field label="Timezone" hint="Es. Europe/Rome">
        <TextInput autoComplete="off" maxLength={MAX_LENGTH.short} {...text('timezone')} />
      </Field>
      <Field
        label="Chiusura giornata"
        hint="HH:MM. Lascia vuoto per usare il valore della società."
      >
        <TextInput placeholder="05:00" autoComplete="off" {...text('businessDayCutoff')} />
      </Field>
      <TimeField
        label="Inizio lavoro"
        hint="Precompila i turni di questa sede."
        value={form.workStartTime}
        onChange={(workStartTime) => {
          setField('workStartTime', workStartTime);
        }}
      />
      <TimeField
        label="Fine lavoro"
        hint="Lascia entrambi vuoti per usare 09:00–17:00."
        value={form.workEndTime}
        onChange={(workEndTime) => {
          setField('workEndTime', workEndTime);
        }}
      />
      <Field
        label={withCurrencySymbol('Gettone per turno (€)')}
        hint="Usato dalla generazione automatica dei gettoni."
        error={gettoneError}
      >
        <TextInput
          inputMode="decimal"
          placeholder="0,00"
          autoComplete="off"
          value={form.gettone}
          onChange={(event) => {
            const gettone = event.target.value;
            setGettoneError(null);
            setField('gettone', gettone);
          }}
        />
      </Field>
    </FormDialog>
  );
}
