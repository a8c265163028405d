import { createElement, type ComponentType } from 'react';
import { useWorkspace } from '../../core/workspace';
import { useSaveAction } from './FormDialog';

/**
 * A dialog that creates or edits one record: drawn only while `open`, and afresh for
 * each record (keyed by `recordKey`), so its form always starts from that record.
 */
export function recordDialog<P extends { open: boolean }>(
  Editor: ComponentType<P>,
  recordKey: (props: P) => string | undefined,
) {
  return function RecordDialog(props: P) {
    if (!props.open) return null;
    return createElement(Editor, { ...props, key: recordKey(props) ?? '' });
  };
}

/**
 * The save of a dialog on the active company's data: `submit(write)` runs
 * `write(companyId)` (nothing while no company is active), then `done`. A failure
 * stays in `error` ("Impossibile contattare il server." for an unreachable server,
 * else the server's message or `fallback`) and the dialog keeps what was typed.
 */
export function useCompanySave(fallback: string, done: () => void) {
  const { activeCompanyId } = useWorkspace();
  const { saving, error, save } = useSaveAction(fallback);
  const submit = (write: (companyId: string) => Promise<void>) => {
    if (activeCompanyId === '') return;
    void save(async () => {
      await write(activeCompanyId);
      done();
    });
  };
  return { saving, error, submit };
}
