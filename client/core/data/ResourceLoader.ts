import { isApiError, UNREACHABLE_SERVER_MESSAGE } from '../api';
import { MalformedAnswerError } from './readers';

/** What a screen shows for one loaded path. */
export interface ResourceState<T> {
  data: T | null;
  loading: boolean;
  error: string | null;
  /** `data` holds only the leading records of a long answer still arriving. */
  partial?: boolean;
}

/**
 * Fetches one path. A long list may hand its leading records to `showLeading` while
 * the rest arrives; the promise gives the whole value.
 */
export type ResourceFetcher<T> = (path: string, showLeading: (value: T) => void) => Promise<T>;

export { UNREACHABLE_SERVER_MESSAGE };

/**
 * Text shown for a failed load: the message of an API error or of a refused answer;
 * anything else (a failure with the browser's own words) reads as an unreachable server.
 */
export function loadErrorText(error: unknown): string {
  if ((isApiError(error) || error instanceof MalformedAnswerError) && error.message)
    return error.message;
  return UNREACHABLE_SERVER_MESSAGE;
}

/**
 * Binds one API path to a screen. Each load is numbered: a result that arrives
 * after the path changed, after a newer load started or after `cancel` is
 * dropped whole, its effect on `loading` included, so the screen never shows
 * an older answer over a newer one.
 */
export class ResourceLoader<T> {
  private path: string | null = null;
  private generation = 0;
  private state: ResourceState<T>;
  private readonly listeners = new Set<() => void>();

  /** `willLoad` sets the first `loading` flag, before the first `load` runs. */
  constructor(
    private fetcher: ResourceFetcher<T>,
    willLoad = false,
  ) {
    this.state = { data: null, loading: willLoad, error: null };
  }

  /** Later loads use `fetcher`; a load already running is not affected. */
  setFetcher(fetcher: ResourceFetcher<T>): void {
    this.fetcher = fetcher;
  }

  getState(): ResourceState<T> {
    return this.state;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /**
   * Loads `path`, or goes idle for null. A reload of the same path keeps the data
   * until the new body arrives; another path drops the previous path's data at once.
   */
  load(path: string | null): void {
    const samePath = path === this.path;
    this.path = path;
    const generation = ++this.generation;
    if (path === null) {
      this.update({ data: null, loading: false, error: null });
      return;
    }
    const kept = samePath ? this.state : null;
    this.update({
      data: kept?.data ?? null,
      loading: true,
      error: null,
      ...(kept?.partial ? { partial: true } : {}),
    });
    // Leading records only fill a screen that has nothing to show yet.
    const showLeading = (value: T) => {
      if (generation === this.generation && this.state.data === null)
        this.update({ data: value, loading: true, error: null, partial: true });
    };
    this.fetcher(path, showLeading).then(
      (body) => {
        if (generation === this.generation)
          this.update({ data: body, loading: false, error: null });
      },
      (error: unknown) => {
        if (generation !== this.generation) return;
        // Leading records of an answer that failed are not kept as if they were the list.
        const data = this.state.partial ? null : this.state.data;
        this.update({ data, loading: false, error: loadErrorText(error) });
      },
    );
  }

  reload(): void {
    this.load(this.path);
  }

  /** Replaces the data locally, after a change the screen made itself. */
  setData(value: T | null): void {
    this.update({ ...this.state, data: value });
  }

  /** Drops whatever load is running; used when the screen closes. */
  cancel(): void {
    this.generation++;
  }

  private update(next: ResourceState<T>): void {
    this.state = next;
    for (const listener of [...this.listeners]) listener();
  }
}
