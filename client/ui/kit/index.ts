export { Button, type ButtonProps, type ButtonVariant, type ButtonSize } from './Button';
export { TextInput, type TextInputProps } from './TextInput';
export { Select, type SelectProps } from './Select';
export { TextArea, type TextAreaProps } from './TextArea';
export { Field, useFieldControl, type FieldProps } from './Field';
export { Modal, type ModalProps } from './Modal';
export { Badge, type BadgeProps, type BadgeVariant } from './Badge';
export { Card, type CardProps } from './Card';
export { PageHeader, type PageHeaderProps } from './PageHeader';
export { EmptyState, type EmptyStateProps } from './EmptyState';
export { Skeleton, type SkeletonProps } from './Skeleton';
export { Toggle, type ToggleProps } from './Toggle';
export { DateField, DATE_FORMAT_ERROR, type DateFieldProps } from './DateField';
export { TimeField, TIME_FORMAT_ERROR, type TimeFieldProps } from './TimeField';
export { stopAtRefusedField } from './refusedFields';
export { SettingsSectionHeader, type SettingsSectionHeaderProps } from './SettingsSectionHeader';
export { ScopeBadge } from './ScopeBadge';
export { DataTable, type DataTableProps, type DataTableColumn, type SortKey } from './data-table';
export { cx } from './cx';
export { focusableElements, keepTabInside } from './focusable';
export { FormDialog, useSaveAction, type FormDialogProps } from './FormDialog';
export { recordDialog, useCompanySave } from './recordDialog';
export { useFormState } from './useFormState';
export { SaveButtonLabel } from './SaveButtonLabel';
export { RetryState } from './RetryState';
export { InlineAlert } from './InlineAlert';
export { RefreshButton } from './RefreshButton';
export { CopyButton, type CopyButtonProps } from './CopyButton';
export { CheckField } from './CheckField';
export { ConfirmDialog, type ConfirmDialogProps } from './ConfirmDialog';
export {
  DetailSection,
  NewItemButton,
  RowActions,
  SectionCount,
  SectionSkeleton,
  useConfirmedDelete,
} from './DetailSection';
export { CardGrid, type CardGridProps, type MarkedItem } from './CardGrid';
export { useWindowedList, WHOLE_LIST_LIMIT, type WindowedList } from './windowed';
export { ResourceStates, NoCompanyState, type ResourceView } from './ResourceStates';
