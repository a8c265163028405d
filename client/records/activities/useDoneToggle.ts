import { useCallback, useMemo, useState } from 'react';
import type { ActivityRecord } from './types';
import { ActivityService } from './ActivityService';

export const TOGGLE_FAILURE = "Impossibile aggiornare l'attività. Riprova.";

/** The list with the done flags the user switched laid over it. */
export function withDoneFlags(
  list: readonly ActivityRecord[],
  flags: ReadonlyMap<string, boolean>,
): readonly ActivityRecord[] {
  if (flags.size === 0) return list;
  return list.map((activity) => {
    const isDone = flags.get(activity.id);
    return isDone === undefined || isDone === activity.isDone ? activity : { ...activity, isDone };
  });
}

/**
 * The list's done switch: shows the new value at once, then sends it; a failure puts the old
 * value back with the message. The answer is not used and nothing reloads. A new load of the
 * list (`loaded` changes) starts from the server's values again.
 */
export function useDoneToggle(loaded: readonly ActivityRecord[] | null) {
  const [flags, setFlags] = useState<ReadonlyMap<string, boolean>>(() => new Map());
  const [seen, setSeen] = useState(loaded);
  const [error, setError] = useState<string | null>(null);
  if (seen !== loaded) {
    setSeen(loaded);
    setFlags(new Map());
  }

  const setFlag = useCallback((id: string, isDone: boolean) => {
    setFlags((current) => new Map(current).set(id, isDone));
  }, []);

  const toggle = useCallback(
    (activity: ActivityRecord) => {
      setError(null);
      const isDone = !activity.isDone;
      setFlag(activity.id, isDone);
      ActivityService.setDone(activity.id, isDone).then(
        () => {
          setFlag(activity.id, isDone);
        },
        () => {
          setFlag(activity.id, activity.isDone);
          setError(TOGGLE_FAILURE);
        },
      );
    },
    [setFlag],
  );

  const shown = useMemo(
    () => (loaded === null ? null : withDoneFlags(loaded, flags)),
    [loaded, flags],
  );
  return { shown, toggle, error };
}
