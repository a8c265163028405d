export { TimeClockPage } from './TimeClockPage';
export { timeClockPaths } from './paths';
export { sessionsAnswer, toTimeClockSession, toTimeClockDevice } from './readers';
export { durationText, sessionStatusView } from './timeClock';
export type {
  TimeClockSession,
  TimeClockDevice,
  DeviceCreated,
  CompanySettings,
  SessionStatus,
} from './types';
