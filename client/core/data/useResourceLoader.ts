import { useCallback, useEffect, useState, useSyncExternalStore } from 'react';
import { apiClient } from '../api';
import { ResourceLoader, type ResourceFetcher, type ResourceState } from './ResourceLoader';

export interface ResourceLoaderResult<T> extends ResourceState<T> {
  reload: () => void;
  setData: (value: T | null) => void;
}

function getThroughApi<T>(path: string): Promise<T> {
  return apiClient.get<T>(path);
}

/**
 * Loads `path` through the API client (or `fetcher`) whenever it changes, or stays
 * idle for null. Results of an older path, an older reload or a closed screen are
 * discarded.
 */
export function useResourceLoader<T>(
  path: string | null,
  fetcher?: ResourceFetcher<T>,
): ResourceLoaderResult<T> {
  const [loader] = useState(() => new ResourceLoader<T>(getThroughApi, path !== null));
  const state = useSyncExternalStore(
    useCallback((listener: () => void) => loader.subscribe(listener), [loader]),
    () => loader.getState(),
  );

  useEffect(() => {
    loader.setFetcher(fetcher ?? getThroughApi);
  }, [loader, fetcher]);

  useEffect(() => {
    loader.load(path);
    return () => {
      loader.cancel();
    };
  }, [loader, path]);

  const reload = useCallback(() => {
    loader.reload();
  }, [loader]);
  const setData = useCallback(
    (value: T | null) => {
      loader.setData(value);
    },
    [loader],
  );
  return { ...state, reload, setData };
}
