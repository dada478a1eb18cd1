// The fitted weights files, built into the library as read-only data.
// VELK_EVAL_WEIGHTS_FILE and VELK_EVAL_ORDER_WEIGHTS_FILE are their paths,
// given by the build.
#ifndef VELK_EVAL_WEIGHTS_FILE
#error "VELK_EVAL_WEIGHTS_FILE must name the weights file"
#endif
#ifndef VELK_EVAL_ORDER_WEIGHTS_FILE
#error "VELK_EVAL_ORDER_WEIGHTS_FILE must name the endgame order's weights file"
#endif

    .section .rodata.velk_eval_weights,"a",%progbits
    .balign 64
    .globl velk_eval_weights_begin
    .hidden velk_eval_weights_begin
    .type velk_eval_weights_begin, %object
velk_eval_weights_begin:
    .incbin VELK_EVAL_WEIGHTS_FILE
    .globl velk_eval_weights_end
    .hidden velk_eval_weights_end
    .type velk_eval_weights_end, %object
velk_eval_weights_end:
    .byte 0
    .size velk_eval_weights_begin, velk_eval_weights_end - velk_eval_weights_begin
    .size velk_eval_weights_end, 1

    .balign 64
    .globl velk_eval_order_weights_begin
    .hidden velk_eval_order_weights_begin
    .type velk_eval_order_weights_begin, %object
velk_eval_order_weights_begin:
    .incbin VELK_EVAL_ORDER_WEIGHTS_FILE
    .globl velk_eval_order_weights_end
    .hidden velk_eval_order_weights_end
    .type velk_eval_order_weights_end, %object
velk_eval_order_weights_end:
    .byte 0
    .size velk_eval_order_weights_begin, velk_eval_order_weights_end - velk_eval_order_weights_begin
    .size velk_eval_order_weights_end, 1

    .section .note.GNU-stack,"",%progbits
