/** The kinds of request the staff app sends; any other value is shown as sent. */
export type RequestType = 'illness' | 'vacation' | 'advance' | 'overtime' | 'other';

/** The states of a request; the list draws any other value as pending. */
export type RequestStatus = 'pending' | 'approved' | 'rejected' | 'cancelled';

/** One request, as `/companies/{companyId}/staff-requests` lists it. */
export interface StaffRequest {
  id: string;
  employeeName: string;
  employeeCode: string;
  /** One of `RequestType`, kept as the server sent it. */
  requestType: string;
  /** One of `RequestStatus`, kept as the server sent it. */
  status: string;
  reason: string;
  /** YYYY-MM-DD or null. */
  startDate: string | null;
  endDate: string | null;
  amountCents: number | null;
  overtimeMinutes: number | null;
  messageCount: number;
  /** ISO instant; empty when the server sent none. */
  createdAt: string;
  reviewNote: string | null;
  reviewedByName: string | null;
  reviewedAt: string | null;
}

/** A message of a request's chat. */
export interface StaffRequestMessage {
  id: string;
  /** `admin` for the company side; any other value is the employee. */
  senderRole: string;
  senderName: string | null;
  createdAt: string;
  body: string;
}

/** `/companies/{companyId}/staff-requests/{id}`: the request with its chat. */
export interface StaffRequestDetail {
  request: StaffRequest;
  messages: StaffRequestMessage[];
}
