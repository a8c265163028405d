/** The priorities the server knows; a record may still carry another text. */
export type ActivityPriority = 'high' | 'medium' | 'low';

/** One of the company's reminders. */
export interface ActivityRecord {
  id: string;
  companyId: string;
  title: string;
  description: string | null;
  /** YYYY-MM-DD: the calendar day the activity belongs to. */
  dueDate: string;
  /** `high`, `medium` or `low`; any other text is kept as it came. */
  priority: string;
  assignee: string | null;
  isDone: boolean;
  createdAt: string;
  updatedAt: string;
  completedAt: string | null;
}

/** What `NewActivityDialog` sends. */
export interface NewActivityBody {
  companyId: string;
  title: string;
  dueDate: string;
  priority: string;
  assignee: string | null;
}

/** What the detail form sends. */
export interface ActivityEditBody {
  title: string;
  description: string;
  dueDate: string | null;
  priority: string;
  assignee: string;
}
