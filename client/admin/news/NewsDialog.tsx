import { useRef, useState } from 'react';
import {
  CheckField,
  Field,
  FormDialog,
  Select,
  TextArea,
  TextInput,
  recordDialog,
  useCompanySave,
  useFormState,
} from '../../ui/kit';
import { EMPTY_NEWS_FORM, saveNews, type NewsForm } from './newsForm';
import { NewsService } from './NewsService';
import type { NewsScope } from './types';

export interface NewsDialogProps {
  open: boolean;
  /** The active company's name, for "Solo {name}". */
  companyName: string;
  /** "Tutte le società" is offered only in the platform owner's company. */
  isPlatformOwner: boolean;
  onClose: () => void;
  /** A save starts: the page clears its notice and its action error. */
  onSaveStart: () => void;
  /** Saved: the page reloads and shows the notice. */
  onSaved: (notice: string) => void;
}

export const PUBLISHED_NOTICE = 'Comunicazione pubblicata: i dipendenti la vedono nell’app.';
export const SAVED_NOTICE = 'Comunicazione salvata.';
const INVALID_DATE_TIME = 'Data e ora non valide.';

/**
 * Creates a news item, with its image when one is chosen. Drawn afresh on every opening, so
 * it starts from the empty form and forgets any item it created before.
 */
export const NewsDialog = recordDialog(NewsEditor, () => 'news');

function NewsEditor({
  companyName,
  isPlatformOwner,
  onClose,
  onSaveStart,
  onSaved,
}: NewsDialogProps) {
  const { form, setField, bind } = useFormState<NewsForm>(() => EMPTY_NEWS_FORM);
  const [image, setImage] = useState<File | null>(null);
  // The item created by a save whose image upload failed: the next save only uploads again.
  const created = useRef<string | null>(null);
  const { saving, error, submit } = useCompanySave('Impossibile salvare la comunicazione.', () => {
    onSaved(form.publishNow ? PUBLISHED_NOTICE : SAVED_NOTICE);
    onClose();
  });

  const save = () => {
    onSaveStart();
    submit((companyId) =>
      saveNews(
        {
          create: (body) => NewsService.create(companyId, body),
          upload: (newsId, file) => NewsService.uploadImage(companyId, newsId, file),
        },
        form,
        image,
        created.current,
        (newsId) => {
          created.current = newsId;
        },
      ),
    );
  };
  const close = () => {
    if (!saving) onClose();
  };

  return (
    <FormDialog
      title="Nuova comunicazione"
      description="Il messaggio arriva come Mirtel Work, nell’app e nel centro notifiche."
      submitLabel="Salva"
      wide
      saving={saving}
      error={error}
      onClose={close}
      onSubmit={save}
    >
      <Field label="Titolo" className="ui-form__wide">
        <TextInput
          placeholder="Es. Nuovo orario di apertura"
          maxLength={160}
          autoComplete="off"
          {...bind('title')}
        />
      </Field>
      <Field label="Testo" className="ui-form__wide">
        <TextArea
          rows={6}
          maxLength={20000}
          placeholder="Scrivi la comunicazione per i dipendenti…"
          {...bind('body')}
        />
      </Field>
      <Field label="Destinatari">
        <Select
          value={form.scope}
          onChange={(event) => {
            setField('scope', event.target.value as NewsScope);
          }}
        >
          <option value="company">
            {companyName === '' ? 'Solo questa società' : `Solo ${companyName}`}
          </option>
          {isPlatformOwner && <option value="all">Tutte le società</option>}
        </Select>
      </Field>
      <Field label="Immagine (opzionale)" hint="JPG, PNG o WebP · max 2 MB">
        <TextInput
          type="file"
          accept="image/png,image/jpeg,image/webp"
          onChange={(event) => {
            setImage(event.target.files?.[0] ?? null);
          }}
        />
      </Field>
      <div className="news-dialog__publish ui-form__wide">
        <CheckField
          label="Pubblicazione"
          text="Pubblica subito"
          checked={form.publishNow}
          onChange={(publishNow) => {
            setField('publishNow', publishNow);
          }}
        />
        {!form.publishNow && (
          <div className="news-dialog__times">
            <Field label="Pubblicazione programmata">
              <DateTimeInput {...bind('publishAt')} />
            </Field>
            <Field label="Scadenza">
              <DateTimeInput {...bind('expiresAt')} />
            </Field>
          </div>
        )}
      </div>
    </FormDialog>
  );
}

/**
 * A local date-time box. A partly typed value, which the browser reports as empty, holds the
 * form back with its message instead of being sent as no time.
 */
function DateTimeInput({
  value,
  onChange,
}: {
  value: string;
  onChange: (event: { target: { value: string } }) => void;
}) {
  const check = (event: { currentTarget: HTMLInputElement }) => {
    const input = event.currentTarget;
    input.setCustomValidity(input.validity.badInput ? INVALID_DATE_TIME : '');
  };
  return (
    <TextInput
      type="datetime-local"
      value={value}
      onChange={(event) => {
        check(event);
        onChange(event);
      }}
      onBlur={check}
    />
  );
}
