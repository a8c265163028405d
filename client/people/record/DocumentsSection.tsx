import { Download, LoaderCircle, Trash2, Upload } from 'lucide-react';
import { memo, useCallback, useId, useRef, useState, type SyntheticEvent } from 'react';
import { formatDate, saveFile, todayIsoDate } from '../../core/format';
import {
  Badge,
  Button,
  ConfirmDialog,
  DateField,
  Field,
  InlineAlert,
  Select,
  SectionSkeleton,
  TextInput,
} from '../../ui/kit';
import { StaffService, type StaffDocument } from '../staff';
import { RecordSection } from './RecordSections';
import { categoryLabel, DOCUMENT_CATEGORIES, fileSizeText } from './recordText';

/** Runs one of the page's actions: clears the shared error line, shows the failure. */
export type RunAction = (fallback: string, action: () => Promise<void>) => Promise<boolean>;

interface DocumentsSectionProps {
  companyId: string;
  employeeId: string;
  documents: readonly StaffDocument[] | null;
  waiting: boolean;
  admin: boolean;
  /** The page's shared action error line. */
  actionError: string | null;
  run: RunAction;
  onChanged: () => void;
}

export function DocumentsSection({
  companyId,
  employeeId,
  documents,
  waiting,
  admin,
  actionError,
  run,
  onChanged,
}: DocumentsSectionProps) {
  const [downloading, setDownloading] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<StaffDocument | null>(null);

  const download = useCallback(
    (document: StaffDocument) => {
      setDownloading(document.id);
      void run('Download non riuscito.', async () => {
        const data = await StaffService.downloadDocument(companyId, document.id);
        saveFile(data, document.fileName || document.title || 'documento');
      }).finally(() => {
        setDownloading(null);
      });
    },
    [companyId, run],
  );
  const remove = () => {
    const document = deleting;
    setDeleting(null);
    if (document === null) return;
    void run('Eliminazione non riuscita.', async () => {
      await StaffService.deleteDocument(companyId, document.id);
      onChanged();
    });
  };

  let list;
  if (documents === null && waiting) list = <SectionSkeleton />;
  else if (documents === null || documents.length === 0)
    list = <p className="ui-muted">Nessun documento caricato.</p>;
  else
    list = (
      <DocumentList
        documents={documents}
        admin={admin}
        downloading={downloading}
        onDownload={download}
        onDelete={setDeleting}
      />
    );

  return (
    <RecordSection
      full
      title="Documenti"
      subtitle="Buste paga, contratti, certificati e documenti fiscali visibili al dipendente."
      aside={documents !== null && <Badge variant="neutral">{documents.length}</Badge>}
    >
      {actionError && <InlineAlert>{actionError}</InlineAlert>}
      {admin && (
        <UploadForm
          companyId={companyId}
          employeeId={employeeId}
          run={run}
          onUploaded={onChanged}
        />
      )}
      {list}
      <ConfirmDialog
        question={deleting ? `Eliminare “${deleting.title}”?` : null}
        confirmLabel="Elimina"
        onConfirm={remove}
        onCancel={() => {
          setDeleting(null);
        }}
      />
    </RecordSection>
  );
}

interface DocumentListProps {
  documents: readonly StaffDocument[];
  admin: boolean;
  downloading: string | null;
  onDownload: (document: StaffDocument) => void;
  onDelete: (document: StaffDocument) => void;
}

/** The documents' rows; drawn again only when the list or a download changes. */
const DocumentList = memo(function DocumentList({
  documents,
  admin,
  downloading,
  onDownload,
  onDelete,
}: DocumentListProps) {
  return (
    <ul className="record-list">
      {documents.map((document) => (
        <li key={document.id} className="record-list__row record-document">
          <div className="record-document__text">
            <span className="record-document__title">
              {document.title}
              <Badge variant="accent">{categoryLabel(document.category)}</Badge>
            </span>
            {document.description && <span className="ui-muted">{document.description}</span>}
            <span className="ui-muted">{documentLine(document)}</span>
          </div>
          <div className="record-document__actions">
            <Button
              variant="secondary"
              size="sm"
              disabled={downloading === document.id}
              onClick={() => {
                onDownload(document);
              }}
            >
              <Download size={14} aria-hidden="true" />
              {downloading === document.id ? 'Scarico…' : 'Scarica'}
            </Button>
            {admin && (
              <Button
                variant="ghost"
                size="icon"
                aria-label={`Elimina ${document.title}`}
                title={`Elimina ${document.title}`}
                onClick={() => {
                  onDelete(document);
                }}
              >
                <Trash2 size={16} aria-hidden="true" />
              </Button>
            )}
          </div>
        </li>
      ))}
    </ul>
  );
});

/** "{date} · {size}" and " · {uploaded by}"; a missing size is left out. */
export function documentLine(document: StaffDocument): string {
  const parts = [formatDate(document.documentDate) || document.documentDate];
  if (document.fileSize !== null) parts.push(fileSizeText(document.fileSize));
  if (document.uploadedByName) parts.push(document.uploadedByName);
  return parts.filter((part) => part !== '').join(' · ');
}

function UploadForm({
  companyId,
  employeeId,
  run,
  onUploaded,
}: {
  companyId: string;
  employeeId: string;
  run: RunAction;
  onUploaded: () => void;
}) {
  const fileId = useId();
  const fileInput = useRef<HTMLInputElement>(null);
  const [title, setTitle] = useState('');
  const [description, setDescription] = useState('');
  const [category, setCategory] = useState('payslip');
  const [documentDate, setDocumentDate] = useState(todayIsoDate);
  const [file, setFile] = useState<File | null>(null);
  const [uploading, setUploading] = useState(false);

  const submit = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (file === null || uploading || companyId === '') return;
    setUploading(true);
    void run('Caricamento del documento non riuscito.', async () => {
      await StaffService.uploadDocument(companyId, {
        employeeId,
        title: title.trim(),
        description: description.trim(),
        category,
        documentDate,
        file,
        fileName: file.name,
      });
      setTitle('');
      setDescription('');
      setFile(null);
      if (fileInput.current) fileInput.current.value = '';
      onUploaded();
    }).finally(() => {
      setUploading(false);
    });
  };

  return (
    <form className="record-upload" noValidate onSubmit={submit}>
      <fieldset disabled={uploading} className="record-upload__fields">
        <Field label="Titolo">
          <TextInput
            placeholder="Busta paga ottobre 2026"
            value={title}
            onChange={(event) => {
              setTitle(event.target.value);
            }}
          />
        </Field>
        <Field label="Descrizione">
          <TextInput
            placeholder="Note sul documento"
            value={description}
            onChange={(event) => {
              setDescription(event.target.value);
            }}
          />
        </Field>
        <Field label="Categoria">
          <Select
            value={category}
            onChange={(event) => {
              setCategory(event.target.value);
            }}
          >
            {DOCUMENT_CATEGORIES.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </Select>
        </Field>
        <DateField
          label="Data documento"
          value={documentDate}
          onChange={setDocumentDate}
          disabled={uploading}
        />
        <Field label="File" htmlFor={fileId}>
          <input
            ref={fileInput}
            id={fileId}
            type="file"
            className="record-upload__file"
            onChange={(event) => {
              setFile(event.target.files?.[0] ?? null);
            }}
          />
        </Field>
      </fieldset>
      <Button type="submit" disabled={uploading}>
        {uploading ? (
          <LoaderCircle size={16} className="ui-spin" aria-hidden="true" />
        ) : (
          <Upload size={16} aria-hidden="true" />
        )}
        {uploading ? 'Caricamento…' : 'Carica documento'}
      </Button>
    </form>
  );
}
