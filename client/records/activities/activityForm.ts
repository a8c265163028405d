import type { ActivityEditBody, ActivityRecord, NewActivityBody } from './types';

export interface NewActivityForm {
  companyId: string;
  title: string;
  dueDate: string;
  priority: string;
  assignee: string;
}

export function newActivityForm(companyId: string, dueDate: string): NewActivityForm {
  return { companyId, title: '', dueDate, priority: 'medium', assignee: '' };
}

/** The creation body: texts trimmed, an empty person in charge sent as null. */
export function newActivityBody(form: NewActivityForm): NewActivityBody {
  const assignee = form.assignee.trim();
  return {
    companyId: form.companyId,
    title: form.title.trim(),
    dueDate: form.dueDate,
    priority: form.priority,
    assignee: assignee === '' ? null : assignee,
  };
}

export interface ActivityEditForm {
  title: string;
  description: string;
  dueDate: string;
  priority: string;
  assignee: string;
}

/** The detail form as the record fills it: missing texts empty. */
export function editFormFrom(activity: ActivityRecord): ActivityEditForm {
  return {
    title: activity.title,
    description: activity.description ?? '',
    dueDate: activity.dueDate,
    priority: activity.priority,
    assignee: activity.assignee ?? '',
  };
}

/** The edit body: texts trimmed (description and person may be empty), no date sent as null. */
export function editBody(form: ActivityEditForm): ActivityEditBody {
  return {
    title: form.title.trim(),
    description: form.description.trim(),
    dueDate: form.dueDate === '' ? null : form.dueDate,
    priority: form.priority,
    assignee: form.assignee.trim(),
  };
}
