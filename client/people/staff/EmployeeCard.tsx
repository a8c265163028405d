import { Mail, MapPin, Phone } from 'lucide-react';
import { memo } from 'react';
import { formatDate } from '../../core/format';
import { Badge, Button } from '../../ui/kit';
import {
  employeeFullName,
  employeeInitials,
  employeeStatusBadge,
  pinBadge,
} from './employeeLabels';
import type { Employee } from './types';

interface EmployeeCardProps {
  employee: Employee;
  canEdit: boolean;
  onOpen: (employee: Employee) => void;
  onEdit: (employee: Employee) => void;
}

function hiredText(hiredAt: string): string {
  return `Assunto ${formatDate(hiredAt) || hiredAt}`;
}

/** One employee of the directory: name, role, contacts, locations, PIN and hiring date. */
export const EmployeeCard = memo(function EmployeeCard({
  employee,
  canEdit,
  onOpen,
  onEdit,
}: EmployeeCardProps) {
  const status = employeeStatusBadge(employee.status);
  const pin = pinBadge(employee.hasPin);
  return (
    <article className="staff-card ui-card">
      <div className="staff-card__head">
        <span className="ui-avatar" aria-hidden="true">
          {employeeInitials(employee)}
        </span>
        <div className="staff-card__title">
          <button
            type="button"
            className="staff-card__name"
            onClick={() => {
              onOpen(employee);
            }}
          >
            {employeeFullName(employee) || '—'}
          </button>
          <p className="staff-card__role">
            {employee.jobTitle || 'Ruolo non impostato'} · {employee.employeeCode}
          </p>
        </div>
        <Badge variant={status.variant}>{status.label}</Badge>
      </div>
      <ul className="staff-card__lines">
        <li>
          <Mail size={14} aria-hidden="true" />
          <span>{employee.email || 'Email non impostata'}</span>
        </li>
        <li>
          <Phone size={14} aria-hidden="true" />
          <span>{employee.phone || 'Telefono non impostato'}</span>
        </li>
        <li>
          <MapPin size={14} aria-hidden="true" />
          <span>
            {employee.storeNames.length > 0 ? employee.storeNames.join(', ') : 'Nessuna sede'}
          </span>
        </li>
      </ul>
      <div className="staff-card__foot">
        <Badge variant={pin.variant}>{pin.label}</Badge>
        {employee.hiredAt && <span className="ui-muted">{hiredText(employee.hiredAt)}</span>}
        <Button
          variant="secondary"
          size="sm"
          className="staff-card__edit"
          disabled={!canEdit}
          onClick={() => {
            onEdit(employee);
          }}
        >
          Modifica
        </Button>
      </div>
    </article>
  );
});
