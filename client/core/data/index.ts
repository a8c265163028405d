export {
  ResourceLoader,
  loadErrorText,
  UNREACHABLE_SERVER_MESSAGE,
  type ResourceState,
  type ResourceFetcher,
} from './ResourceLoader';
export { useResourceLoader, type ResourceLoaderResult } from './useResourceLoader';
export {
  RealtimeChannel,
  backoffDelay,
  type ChannelStatus,
  type ChannelSnapshot,
  type ChannelEnvironment,
  type ChannelSocket,
} from './RealtimeChannel';
export {
  RESYNC_KIND,
  ANY_KIND,
  resyncEvent,
  parseServerMessage,
  type RealtimeEvent,
  type RealtimeHandler,
} from './realtimeEvents';
export { RealtimeProvider } from './RealtimeProvider';
export { useRealtime, RealtimeContext, type RealtimeContextValue } from './realtimeContext';
export { useLiveRefresh } from './useLiveRefresh';
export { webSocketBase, realtimeSocketUrl } from './socketUrl';
export {
  isRecord,
  readId,
  readText,
  readOptionalText,
  readInteger,
  readFlag,
  readTextList,
  readList,
  recordWithId,
  listAnswer,
  recordAnswer,
  MalformedAnswerError,
  MALFORMED_ANSWER_MESSAGE,
  type AnswerReader,
  type RawRecord,
} from './readers';
export { keepUnchanged, sameData, useStableRecords } from './stableRecords';
export { REALTIME_KINDS, type RealtimeKind } from './realtimeKinds';
