/** The kinds of change the server announces on the realtime channel. */
export const REALTIME_KINDS = [
  'employee.changed',
  'store.changed',
  'shift.changed',
  'attendance.changed',
  'time_clock.changed',
  'staff_request.changed',
  'staff_request.message',
  'payment.changed',
  'news.changed',
  'notification.changed',
] as const;

export type RealtimeKind = (typeof REALTIME_KINDS)[number];
